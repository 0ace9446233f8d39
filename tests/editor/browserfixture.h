/*
 * Gives the browser tests a small folder tree and an open editor, with helpers that act on its
 * views by click and read back what they show. FolderItem and FileItem turn a path or a name into
 * a model index, ClickItem clicks the index, and PickFolder and PickFile join the two. The helpers
 * work on the form, so they need SetUp to have opened it.
 */
#pragma once

#include "editorfixture.h"

#include "editor/browsermodels.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include <filesystem>

// A left click on the item, scrolled into view first.
inline void ClickItem(QAbstractItemView* view, const QModelIndex& item)
{
    ASSERT_TRUE(item.isValid());
    // In a tree this also opens the item's parents. Without it a hidden item has no rectangle, and
    // the check below fails.
    view->scrollTo(item);
    const QRect place = view->visualRect(item);
    ASSERT_TRUE(place.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
}

// An editor on a medium with a few folders and files to browse:
//   readme.txt
//   Soft/WinAmp/setup.exe, README, notes.txt
//   Soft/Nero/ (empty)
class BrowserTest : public EditorTest {
protected:
    void SetUp() override
    {
        WriteCatalog();
        medium.write("readme.txt", "read me");
        medium.write("Soft/WinAmp/setup.exe", "MZ");
        medium.write("Soft/WinAmp/README", "about");
        medium.write("Soft/WinAmp/notes.txt", "notes");
        std::filesystem::create_directories(medium.root() / "Soft/Nero");
        // Opened last, so that the file list it shows at the start already has readme.txt in it.
        Open();
    }

    // The folder tree's item of a folder given relative to the program
    // folder, its parents read as opening them would; the top item for "".
    QModelIndex FolderItem(const std::filesystem::path& relative) const
    {
        QAbstractItemModel* model = form->ShellTreeView1->model();
        QModelIndex item = model->index(0, 0);
        // One step down for each part: Soft/WinAmp finds Soft under the top item, then WinAmp
        // under Soft. An empty path has no parts and leaves the top item.
        for (const auto& part : relative) {
            // The model reads a folder's children on demand, so before this the row count may
            // leave them out.
            if (model->canFetchMore(item))
                model->fetchMore(item);
            const QModelIndex parent = item;
            item = {};
            for (int row = 0; row < model->rowCount(parent); ++row) {
                if (model->index(row, 0, parent).data().toString() == PathText(part))
                    item = model->index(row, 0, parent);
            }
        }
        return item;
    }

    QModelIndex FileItem(const QString& name) const
    {
        QAbstractItemModel* model = form->FileListBox1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (editor::FileListModel::NameOf(model->index(row, 0)) == name)
                return model->index(row, 0);
        }
        return {};
    }

    QStringList FileTexts() const
    {
        QStringList texts;
        QAbstractItemModel* model = form->FileListBox1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    void PickFolder(const std::filesystem::path& relative) { ClickItem(form->ShellTreeView1, FolderItem(relative)); }
    void PickFile(const QString& name) { ClickItem(form->FileListBox1, FileItem(name)); }

    QString Native(const char* relative) const { return PathText(medium.root() / Utf8Path(relative)); }

    QStringList Fields() const
    {
        return {form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->Edit4->text()};
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};
