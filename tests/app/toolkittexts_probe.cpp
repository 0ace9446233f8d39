// Starts the toolkit as the program does and prints what the real file
// dialog shows for the folder named on the command line: one line per row,
// its columns separated by tabs, after the column headers and the LC_ALL
// the process still has.
#include "app/qttranslations.h"

#include <QApplication>
#include <QFileDialog>
#include <QTextStream>
#include <QTreeView>

int main(int argc, char** argv)
{
    UseRussianToolkitLocale();
    QApplication application(argc, argv);
    InstallQtTranslations();
    QTextStream out(stdout);
    if (argc < 2)
        return 2;
    out << "LC_ALL=" << qEnvironmentVariable("LC_ALL", QStringLiteral("(unset)")) << '\n';

    QFileDialog dialog(nullptr, QString(), QString::fromLocal8Bit(argv[1]));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return 3;
    const QAbstractItemModel* model = view->model();
    for (int attempt = 0; attempt < 500 && model->rowCount(view->rootIndex()) < 2; ++attempt)
        QApplication::processEvents(QEventLoop::AllEvents, 10);

    QStringList headers;
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    out << headers.join(QLatin1Char('\t')) << '\n';
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
            cells << model->index(row, column, view->rootIndex()).data().toString();
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}
