#pragma once

class QTreeWidget;

// The pages' drop-down trees (readers, departments): one column without a header, sized to their items,
// animated, focused by a click only, and hidden until their combo box opens them.
void SetUpPopupTree(QTreeWidget* tree);
