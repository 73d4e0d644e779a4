#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
namespace MeridLogic {
class IDeviceManager;
}

// The overlay that darkens a page while authority goes to the controllers: one row per worker (a text line
// and a thin bar), closed shortly after the final report, then the collected messages in one box.
class RightDownProcessWidget : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 5;
    static constexpr int kMaxMessages = 100;

    // deviceManager names the devices in the rows; mainWindow stands in for a missing parent at
    // construction, homePage for a missing parent and active window at a reset. None is owned; each may be null.
    explicit RightDownProcessWidget(QWidget* parent, MeridLogic::IDeviceManager* deviceManager = nullptr,
                                    QWidget* mainWindow = nullptr, QWidget* homePage = nullptr);
    ~RightDownProcessWidget() override;

    void SetTexts(const QString& finishText, const QString& prefixText);
    // Rows hidden, the start text, placed over its window and shown.
    void Reset();
    // One report of a worker (row iThreadID). lDeviceID -1 with nProgress not below nTotalSize is the
    // completion: full bar, hidden after 400 ms, then the collected messages in one box.
    void UpdateProgress(int nProgress, int iThreadID, int nTotalSize, const QString& strErrorMsg, qlonglong lDeviceID);
    void AppendMessage(const QString& message);
    bool HasMessages() const { return !m_listMessage.isEmpty(); }
    void DelayWithEvents(int ms);

    // What the rows show, for the pages that look on.
    QString RowText(int row) const;
    bool IsRowVisible(int row) const;
    int RowFillWidth(int row) const;
    QStringList Messages() const { return m_listMessage; }

signals:
    // From the destructor, with the dialog's parent at that moment.
    void SignalDestroyed(QObject* parent);

private:
    void BuildForm();
    // Row r's label and bar background at their place for the dialog's height.
    void PlaceRow(int row, QLabel* label, QWidget* background);
    QLabel* RowLabel(int row) const;
    QWidget* RowBackground(int row) const;
    QWidget* RowFill(int row) const;
    QString DeviceName(qlonglong deviceId) const;
    void SetTransparentBase();

    QStringList m_listMessage;
    QString m_strFinish;
    QString m_strPrefix;
    QMap<int, QLabel*> m_mapText;
    QMap<int, QWidget*> m_mapBg;
    QMap<int, QWidget*> m_mapValue;
    QWidget* m_pParent = nullptr;
    QWidget* m_wdgDiableParent = nullptr;
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_homePage;
    // Width and height of the dialog when it was last placed.
    int m_width = 0;
    int m_height = 0;
};
