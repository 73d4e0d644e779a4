#pragma once

#include <vector>

#include <QString>

class QWidget;

// One entry of a console context menu: its text, its action code and whether it can be chosen.
struct AcsMenuItem
{
    QString text;
    int code = 0;
    bool enabled = true;
};

// Runs the entries as a menu at the cursor, parented to the page, and deletes it afterwards. The chosen
// entry's code; 0 when the menu closed without a choice or had no entries (then nothing is shown).
int RunAcsMenu(QWidget* parent, const std::vector<AcsMenuItem>& items);
