#pragma once

class QAbstractItemView;

namespace controls {

// An entry whose name is too wide for the view shows it cut with "…"; its
// tooltip then gives the whole name. Entries shown whole keep the model's
// own tooltip, if any. Replaces the view's item delegate.
void ShowWholeNamesInTips(QAbstractItemView* view);

} // namespace controls
