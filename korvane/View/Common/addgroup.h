#pragma once

#include "facetta/voaddgroup.h"

// Names a new group (0), region (1), department (2) or organization (3).
class AddGroup : public Facetta::VoAddGroup
{
    Q_OBJECT
public:
    AddGroup(QWidget* parent, int kind);

    int Kind() const { return m_kind; }
    // The patterns of the name field: most characters, or anything a file name may hold.
    static QRegExp GeneralPattern();
    static QRegExp FileNamePattern();

private:
    int m_kind = 0;
};
