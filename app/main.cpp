#include "app/formsol.h"
#include "app/qttranslations.h"
#include "app/startuppreload.h"

#include "catalog/names.h"
#include "catalog/paths.h"

#include "platform/files.h"
#include "platform/termination.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const std::filesystem::path executable = platform::ExecutablePath();
    // The same paths as the catalog window names them.
    StartupPreload preload(catalog::ResolveCatalogPath(catalog::kSettingsFile, executable.parent_path() / ""),
                           catalog::ResolveCatalogPath(catalog::kListFile, {}, platform::MediumRoot(executable)));
    // The catalog reads no command line, and Qt would act on its own options
    // (-platform, -style, -reverse) in it: Qt sees the program's name alone.
    char fallbackName[] = "disc-catalog";
    char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    InstallQtTranslations();
    TFormSol form(executable);
    platform::CloseOnTermination(&form);
    form.show();
    return application.exec();
}
