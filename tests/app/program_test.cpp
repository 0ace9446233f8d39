#include "app/qttranslations.h"

#include "tempmedium.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace fs = std::filesystem;

namespace {

TEST(QtTranslations, QtsOwnDialogsAndButtonsAreRussian)
{
    const std::unique_ptr<QTranslator> translator(InstallQtTranslations());

    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Да"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Нет"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QFontDialog fonts;
    EXPECT_EQ(fonts.windowTitle(), QStringLiteral("Выбор шрифта"));
}

// Qt's own options (-platform, -style, -reverse) are not taken from the
// command line: a platform named there that does not exist would stop the
// program before its window opens. The environment still chooses one.
TEST(Program, TakesNothingFromTheCommandLine)
{
    TempMedium medium;
    fs::copy_file(DISC_CATALOG_PROGRAM, medium.executable());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(PathText(medium.root()));
    program.start(PathText(medium.executable()),
                  {QStringLiteral("-platform"), QStringLiteral("no-such-platform"), QStringLiteral("-reverse")});
    ASSERT_TRUE(program.waitForStarted());

    // Start-up in authoring mode writes the default settings once the window exists.
    const bool started = QTest::qWaitFor(
        [&] {
            return medium.read("Autorun/setting.ini").find("Width+") != std::string::npos
                   || program.state() == QProcess::NotRunning;
        },
        30000);
    EXPECT_TRUE(started);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    // Ended outright: on Windows a request to close goes to the program's
    // windows, and offscreen it has none that the system knows.
    program.kill();
    program.waitForFinished();
}

} // namespace
