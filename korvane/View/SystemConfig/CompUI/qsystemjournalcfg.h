#pragma once

#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

class QRegularExpressionValidator;
namespace LXGUI {
class LXLineEdit;
}

// How many days the client keeps its journal (1 to 999, from the next start).
class QSystemJournalCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemJournalCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;

    LXGUI::LXLineEdit* lineEdit = nullptr;

private:
    void SetupUi();

    QRegularExpressionValidator* m_validator = nullptr;
};
