#include "app/formsol.h"

#include "platform/termination.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Through UTF-16, so a folder name outside the system's code page survives,
    // and with the system's separators, as the paths built on it are shown.
    const QString executable = QDir::toNativeSeparators(QApplication::applicationFilePath());
    TFormSol form(std::filesystem::path(executable.toStdU16String()));
    platform::CloseOnTermination(&form);
    form.show();
    return application.exec();
}
