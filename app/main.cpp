#include "app/formsol.h"

#include "platform/termination.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TFormSol form(QApplication::applicationFilePath().toStdString());
    platform::CloseOnTermination(&form);
    form.show();
    return application.exec();
}
