#include "app/qttranslations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts of Qt's own that its Russian translation lacks: the types the file
// dialog shows for folders, drives and links.
struct Missing {
    const char* context;
    const char* source;
    const char* russian;
};

constexpr Missing kMissing[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "File Folder", "Папка с файлами"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестный"},
};

class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        for (const Missing& text : kMissing)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.russian);
        return {};
    }
};

} // namespace

QTranslator* InstallQtTranslations()
{
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The file is built in, so a failed load is a broken build, not a
    // missing installation; the English texts then stay.
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(translator);
    return translator;
}

// The toolkit takes the system locale from LC_ALL, LC_TIME, LANG and the
// like the first time it is asked for it, and keeps it; on Windows it asks
// the system instead, and the environment changes nothing.
void UseRussianToolkitLocale()
{
    const QByteArray variable("LC_ALL");
    const bool wasSet = qEnvironmentVariableIsSet(variable.constData());
    const QByteArray before = qgetenv(variable.constData());
    qputenv(variable.constData(), "ru_RU.UTF-8");
    QLocale::system();
    if (wasSet)
        qputenv(variable.constData(), before);
    else
        qunsetenv(variable.constData());
}

namespace {

// The toolkit's classes that take a font of the system's own: its menus,
// message boxes and tooltips; every other toolkit widget takes the default.
constexpr const char* kSystemFontClasses[] = {"QMenu", "QMenuBar", "QMessageBox", "QTipLabel"};

bool Listed(const QFont& font)
{
    return !QFontDatabase::styles(font.family()).isEmpty();
}

// The family the program's own windows ask for, with the same hint: where
// it is missing too, the toolkit picks the sans font that stands in for it.
QFont SansInstead(QFont font)
{
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

void PreferSansForMissingSystemFonts()
{
    QList<std::pair<const char*, QFont>> classFonts;
    for (const char* className : kSystemFontClasses)
        classFonts.append({className, QApplication::font(className)});
    if (!Listed(QApplication::font()))
        QApplication::setFont(SansInstead(QApplication::font()));
    for (const auto& [className, font] : classFonts)
        QApplication::setFont(Listed(font) ? font : SansInstead(font), className);
}
