#pragma once

#include "controls/catalogtree.h"

#include <QStringList>

// The texts a catalog tree shows at its top level, in order.
inline QStringList TopLevelTexts(const controls::CatalogTreeView& tree)
{
    QStringList texts;
    for (int row = 0; row < tree.Model()->rowCount(); ++row)
        texts << tree.Model()->index(row, 0).data().toString();
    return texts;
}
