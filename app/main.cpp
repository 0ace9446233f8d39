#include "app/formsol.h"
#include "app/qttranslations.h"
#include "app/startuppreload.h"

#include "platform/files.h"
#include "platform/termination.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    UseRussianToolkitLocale();
    const std::filesystem::path executable = platform::ExecutablePath();
    StartupPreload preload(executable);
    // The catalog reads no command line, and Qt would act on its own options
    // (-platform, -style, -reverse) in it: Qt sees the program's name alone.
    char fallbackName[] = "disc-catalog";
    char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    InstallQtTranslations();
    PreferSansForMissingSystemFonts();
    TFormSol form(executable);
    platform::CloseOnTermination(&form);
    form.show();
    return application.exec();
}
