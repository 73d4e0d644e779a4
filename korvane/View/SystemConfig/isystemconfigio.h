#pragma once

// One page of the system configuration dialog. The dialog loads, checks, saves and compares its pages only
// through this interface; pages are widgets and are deleted as widgets, never through it.
class ISystemConfigIO
{
public:
    // Copies the page's widgets into the settings store's memory. false when a value is refused; the page
    // has then told the operator why.
    virtual bool SaveConfig() = 0;
    // Fills the widgets from the settings store; may run any number of times.
    virtual void LoadConfig() = 0;
    // The page's own defaults in its widgets.
    virtual void RestoreDefault() = 0;
    // True when a widget differs from the stored setting.
    virtual bool IsChanged() = 0;
    // Runs on every page before any page saves. A page that refuses shows its message and leaves the focus
    // on the offending field.
    virtual bool CheckInput() { return true; }

protected:
    ~ISystemConfigIO() = default;
};
