#pragma once

// The holder of the door configuration record that the weekly sections dialog edits: on OK the dialog asks
// it to take the sections, and it has the dialog read them into the record it holds.
class AcsDoorSectionOwner
{
public:
    virtual void ApplyWeekSections() = 0;

protected:
    ~AcsDoorSectionOwner() = default;
};
