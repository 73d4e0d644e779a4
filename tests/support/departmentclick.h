#pragma once

class QString;
class QTreeView;

// Clicks, as the operator does, the first node of a department tree whose text holds name (the tree
// shows the department with its count), once the tree shows one (5 s at most); false when none came.
bool ClickDepartment(QTreeView* tree, const QString& name);
