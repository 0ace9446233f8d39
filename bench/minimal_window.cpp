// The least a Qt program shows: a frameless window of the catalog window's
// size with one label. Its start is the floor of the program's start.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Каталог программ"));
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("FormSol"));
    window.resize(526, 360);
    window.show();
    return application.exec();
}
