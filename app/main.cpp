#include "app/formsol.h"

#include "platform/termination.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Through UTF-16, so a folder name outside the system's code page survives.
    TFormSol form(std::filesystem::path(QApplication::applicationFilePath().toStdU16String()));
    platform::CloseOnTermination(&form);
    form.show();
    return application.exec();
}
