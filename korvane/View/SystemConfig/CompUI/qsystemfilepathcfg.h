#pragma once

#include <QString>
#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

class QSystemFileEditor;

// The six folders in which the client stores its files. A folder changes only when the operator picks one;
// one that a user without elevated rights may not be able to write is taken only after a warning.
class QSystemFilepathCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemFilepathCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;

    // The form, for the dialog's look and for tests.
    QSystemFileEditor* filePic = nullptr;
    QSystemFileEditor* fileRecord = nullptr;
    QSystemFileEditor* faceDetectPicPath = nullptr;
    QSystemFileEditor* HumanTraitPicPath = nullptr;
    QSystemFileEditor* FaceGatherPath = nullptr;
    QSystemFileEditor* targetDetectPath = nullptr;

    static constexpr int kRowCount = 6;

public slots:
    void OnPicPathtChanged();
    void OnRecPathtChanged();
    void OnFacePathChanged();
    void OnHumanTraitPathChanged();
    void OnFaceGatherPathChanged();
    void OnTargetDetectPathChanged();

private:
    void SetupUi();
    QSystemFileEditor* Editor(int row) const;
    QString& StoredPath(int row) const;
    void Connect(int row);
    void Disconnect(int row);
    // A picked path of one row: normalised, warned about when restricted, accepted or put back.
    void OnRowChanged(int row);

    // Per row, the path the editor returns to when the operator declines the warning.
    QString m_accepted[kRowCount];
};
