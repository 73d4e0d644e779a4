#pragma once

// One settings page of the system configuration dialog. A page copies its widgets into the settings
// singleton's memory only; the dialog writes the files after every page has saved. Pages are owned and
// deleted as widgets, never through this interface, which is why it has no virtual destructor.
class ISystemConfigIO
{
public:
    // Copies the widgets into the settings singleton. false when a value is refused (the page has told
    // the operator why).
    virtual bool SaveConfig() = 0;
    // Fills the widgets from the settings singleton; may run any number of times.
    virtual void LoadConfig() = 0;
    // Puts the page's own defaults into the widgets; the settings singleton is not touched.
    virtual void RestoreDefault() = 0;
    // True when a widget differs from the stored setting.
    virtual bool IsChanged() = 0;
    // Runs on every page before any page saves. A page that refuses tells the operator, puts the focus on
    // the offending field and returns false.
    virtual bool CheckInput() { return true; }

protected:
    ISystemConfigIO() = default;
    ~ISystemConfigIO() = default;
};
