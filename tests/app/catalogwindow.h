#pragma once

#include "app/formsol.h"

#include "controls/catalogtree.h"
#include "platform/doubles.h"
#include "tempmedium.h"
#include "treetexts.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// A catalog window in authoring mode on a temporary medium holding the given
// list and settings (UTF-8 here, Windows-1251 on disk), shown and active so
// that keys, the wheel and resizing behave as on a desktop.
class CatalogWindowTest : public ::testing::Test {
protected:
    void Open(std::string_view list, std::string_view settings)
    {
        medium.write("Autorun/List.txt", Cp(list));
        medium.write("Autorun/setting.ini", Cp(settings));
        form = std::make_unique<TFormSol>(medium.executable());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Selects the entry with this text, the way a click on it would.
    void Select(const QString& text)
    {
        const QModelIndex entry = FindEntry(*form->TreeView1Sol->Model(), text);
        ASSERT_TRUE(entry.isValid()) << text.toStdString();
        form->TreeView1Sol->setCurrentIndex(entry);
    }

    TempMedium medium;
    platform::testing::TestServices services;
    std::unique_ptr<TFormSol> form;
};
