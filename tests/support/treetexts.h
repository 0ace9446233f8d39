#pragma once

#include "controls/catalogtree.h"

#include <QStringList>

// The first entry, in depth-first order, shown with this text.
inline QModelIndex FindEntry(const controls::CatalogTreeModel& model, const QString& text)
{
    for (int number = 0; number < model.EntryCount(); ++number) {
        if (model.EntryAt(number).data().toString() == text)
            return model.EntryAt(number);
    }
    return {};
}

// The texts a catalog tree shows at its top level, in order.
inline QStringList TopLevelTexts(const controls::CatalogTreeView& tree)
{
    QStringList texts;
    for (int row = 0; row < tree.Model()->rowCount(); ++row)
        texts << tree.Model()->index(row, 0).data().toString();
    return texts;
}
