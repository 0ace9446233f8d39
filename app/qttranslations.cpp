#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* InstallQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The file is built in, so a failed load is a broken build, not a
    // missing installation; the English texts then stay.
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(translator);
    return translator;
}
