#pragma once

#include "editor/formedit.h"

#include "controls/guard.h"
#include "platform/doubles.h"
#include "tempmedium.h"
#include "treetexts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// The list as the editor names it: it asks for "Autorun\list.txt" and takes
// the name the file has on disk, on Windows as on Linux.
inline constexpr const char* kListAsNamed = "Autorun/List.txt";

// Failures print texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// An editor window on a throw-away medium, shown and active, with every
// dialog answered by the scripted doubles. A plain widget stands in for the
// catalog window that the editor closes.
class EditorTest : public ::testing::Test {
protected:
    // The usual medium: a list of two entries and a settings file.
    void WriteCatalog()
    {
        medium.write("Autorun/List.txt", kList);
        medium.write("Autorun/setting.ini", kSettings);
    }

    TFormEdit& Open()
    {
        catalogWindow.show();
        form = std::make_unique<TFormEdit>(medium.root() / "", nullptr, &catalogWindow);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Memo1->setFocus();
        return *form;
    }

    // Keys go to the control that has the focus, as the keyboard sends them.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // The author types at the start of the given line of the editor.
    void TypeAtLine(int line, const QString& text)
    {
        QTextCursor cursor(form->Memo1->document()->findBlockByNumber(line));
        form->Memo1->setTextCursor(cursor);
        form->Memo1->setFocus();
        QTest::keyClicks(form->Memo1, text);
    }

    // The author pastes at the start of the given line, with F2.
    void PasteAtLine(int line, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTextCursor cursor(form->Memo1->document()->findBlockByNumber(line));
        form->Memo1->setTextCursor(cursor);
        form->Memo1->setFocus();
        Press(Qt::Key_F2);
    }

    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    QString EditorText() const { return form->Memo1->toPlainText(); }
    QStringList TopLevelTexts() const { return ::TopLevelTexts(*form->TreeView1); }

    // The questions, notices and errors in the order shown, without the
    // application title.
    QStringList Asked() const
    {
        QStringList texts;
        const QString title = QStringLiteral(": ") + controls::ApplicationTitle() + QStringLiteral(": ");
        for (QString line : services.dialogs.asked)
            texts << line.replace(title, QStringLiteral(": "));
        return texts;
    }

    QString Path(const char* relative) const { return PathText(medium.root() / Utf8Path(relative)); }

    static constexpr const char* kList = "A\r\nB\r\n";
    static constexpr const char* kSettings = "[A]\r\nINSTALL=a.exe\r\n";

    TempMedium medium;
    platform::testing::TestServices services;
    QWidget catalogWindow;
    std::unique_ptr<TFormEdit> form;
};
