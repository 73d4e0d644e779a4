#pragma once

#include <QList>
#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

class QTableWidget;
namespace LXGUI {
class LXPushButton;
}

// The eleven hot keys: edited in a table (double-click a key, press the new one), reset to their defaults,
// and applied at once on every title bar.
class QSystemHotkeyCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemHotkeyCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;

    // The key text a row shows (empty without a key).
    QString KeyText(int row) const;
    static QString DefaultKey(int index);

    QTableWidget* tableHotkeys = nullptr;
    LXGUI::LXPushButton* btnReset = nullptr;
    LXGUI::LXPushButton* btnApply = nullptr;

public slots:
    void OnResetHotKeys();
    void OnApplyHotKeys();

private:
    void SetupUi();
    void FillTable();
    void SetKeyText(int row, const QString& text);

    QList<int> m_rowIndex;
};
