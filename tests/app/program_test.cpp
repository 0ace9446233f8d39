#include "app/qttranslations.h"

#include "tempmedium.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QProcess>
#include <QRegularExpression>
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
            return medium.read("Autorun/setting.ini").find("Width+") != std::string::npos ||
                   program.state() == QProcess::NotRunning;
        },
        30000);
    EXPECT_TRUE(started);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    // Ended outright: on Windows a request to close goes to the program's
    // windows, and offscreen it has none that the system knows.
    program.kill();
    program.waitForFinished();
}

// A system font the font database cannot list (Wine's "MS Shell Dlg") gives
// way to the windows' own "MS Sans Serif" with the sans-serif hint, at its
// size, so a sans font stands in for it; a font that exists stays as the
// system gave it.
TEST(QtTranslations, AMissingSystemFontFallsBackToASansFont)
{
    const QFont defaultBefore = QApplication::font();
    const QFont menuBefore = QApplication::font("QMenu");
    const QFont tipBefore = QApplication::font("QTipLabel");
    // Offscreen under Wine the database lists no family at all.
    const QString listed = QFontDatabase::families().value(0);
    QApplication::setFont(QFont(QStringLiteral("MS Shell Dlg"), 8), "QMenu");
    QApplication::setFont(QFont(listed, 8), "QTipLabel");

    PreferSansForMissingSystemFonts();

    EXPECT_EQ(QApplication::font("QMenu").family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(QApplication::font("QMenu").styleHint(), QFont::SansSerif);
    EXPECT_EQ(QApplication::font("QMenu").pointSize(), 8);
    if (!listed.isEmpty()) {
        EXPECT_EQ(QApplication::font("QTipLabel").styleHint(), QFont::AnyStyle);
        EXPECT_EQ(QApplication::font("QTipLabel").family(), listed);
    }
    QApplication::setFont(defaultBefore);
    QApplication::setFont(menuBefore, "QMenu");
    QApplication::setFont(tipBefore, "QTipLabel");
}

// Started under the C locale (or an English one), the real file dialog still
// names folders, sizes and dates in Russian, and the programs the catalog
// starts inherit the environment as it was.
TEST(QtTranslations, TheFileDialogIsRussianWhateverTheEnvironmentsLocale)
{
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the file dialogs are the system's own and speak its language";
#endif
    TempMedium medium;
    medium.write("Папка/readme.txt", "");
    medium.write("Описание.txt", std::string(271, 'x'));
    for (const char* locale : {"C", "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        environment.remove(QStringLiteral("LANGUAGE"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(TOOLKIT_TEXTS_PROBE), {PathText(medium.root())});
        ASSERT_TRUE(probe.waitForFinished(30000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4);

        EXPECT_EQ(lines[0], QStringLiteral("LC_ALL=") + QString::fromLatin1(locale));
        EXPECT_EQ(lines[1], QStringLiteral("Имя\tРазмер\tТип\tДата изменения"));
        const QStringList folder = lines.filter(QStringLiteral("Папка\t"));
        ASSERT_EQ(folder.size(), 1);
        EXPECT_EQ(folder[0].split(QLatin1Char('\t')).value(2), QStringLiteral("Папка"));
        const QStringList file = lines.filter(QStringLiteral("Описание.txt\t"));
        ASSERT_EQ(file.size(), 1);
        const QStringList cells = file[0].split(QLatin1Char('\t'));
        EXPECT_EQ(cells.value(1), QStringLiteral("271 байты"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                        .match(cells.value(3))
                        .hasMatch())
            << cells.value(3).toStdString();
    }
}

} // namespace
