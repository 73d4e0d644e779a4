#pragma once

#include <QWidget>

struct AlarmSchemeBase_t;

// The "Notify" page of the access-control event linkage editor: one switch, whether the alarm sound plays
// when the event occurs. It keeps no scheme; the editor loads the switch from the scheme on screen and reads
// it back into its working copy. The e-map and mail flags of the same record are left as they are.
class ACSEventNotifyEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ACSEventNotifyEditor(QWidget* parent = nullptr);
    ~ACSEventNotifyEditor() override;

    void SetSchemeBaseInfo(const AlarmSchemeBase_t& base);
    // Writes the switch into bOpenSound only. Always 0.
    int GetSchemeBaseInfo(AlarmSchemeBase_t& base) const;

private:
    struct Form;

    Form* m_ui;
};
