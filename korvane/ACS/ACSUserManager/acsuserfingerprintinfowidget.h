#pragma once

#include <QTimer>
#include <QWidget>

#include "meridmodel/acsperson.h"

class QLabel;
class QSound;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QListSortFilterProxyModel;
class ACSListOperationBtn;
class PixmapButtonEx;

namespace Facetta {
class VoComboBox;
}
namespace LXGUI {
class LXPushButton;
}

// The "Fingerprint Info" tab of the person dialog: the person's fingerprints as a list of at most three
// named templates. Fingerprints arrive as capture results that the dialog hands on; names are edited in
// the list, rows deleted or cleared, and the list goes back into the person record on save.
class ACSUserFingerPrintInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // Template texts longer than this are long templates, of which a person holds at most two.
    static constexpr int kShortTemplateChars = 810;
    static constexpr int kNameBytes = 20;
    // Where a row keeps its template text.
    static constexpr int kTemplateRole = Qt::UserRole;

    explicit ACSUserFingerPrintInfoWidget(QWidget* parent = nullptr);
    ~ACSUserFingerPrintInfoWidget() override;

    void SetPersonInfo(const MeridModel::_PERSON& person);
    // False after "Input name." for a row without a name.
    bool GetPersonInfo(MeridModel::_PERSON& person);
    void OnCaptureResult(const QString& strFinger, bool bSuccess);
    void StopCapture();

    int GetTemplateKind() const { return m_iTemplateKind; }
    QStandardItemModel* FingerModel() const { return m_pFingerModel; }
    QTreeView* FingerView() const { return m_pTableViewFinger; }
    QString StatusText() const;

signals:
    void signalsCapturefinger(bool bSuccess);

public slots:
    void OnClickAddBtn();
    void OnClickClearBtn();
    void OnSelectCmbFingerReader(int index);
    void OnClickListDeleteBtn();
    void OnTimerCheckFinger();
    void OnTableItemChanged(QStandardItem* item);
    void OnSlotCaptureFinger(bool bSuccess);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    // The file of a prompt sound for the current language: "<name>.wav" in Chinese, "<name>-en.wav" for
    // the first language, else "<name>-<code>.wav" when there is one, else the English one.
    static QString GetSoundPath(const QString& name);

private:
    void SetupUi();
    void FillReaderKinds();
    void ResetCaptureDisplay();
    void ShowFingerPicture(const QString& path);
    void AddFingerRow(const QString& name, const QString& templateText);
    QString NextFingerName() const;
    int FingerLimit() const;
    void ShowPrompt(const QString& text);
    bool Ask(const QString& text);

    // The form.
    Facetta::VoComboBox* m_pCboFingerReader = nullptr;
    Facetta::VoComboBox* m_pCboReader = nullptr;
    LXGUI::LXPushButton* m_pBtnAdd = nullptr;
    LXGUI::LXPushButton* m_pBtnClear = nullptr;
    QWidget* m_pWdtFingerPic = nullptr;
    QLabel* m_pLabelFinger = nullptr;
    QLabel* m_pLabelFinger1 = nullptr;
    PixmapButtonEx* m_pFinger[3] = {nullptr, nullptr, nullptr};
    QLabel* m_pLblFinger = nullptr;
    QTreeView* m_pTableViewFinger = nullptr;
    QTreeWidget* m_pTreeWidgetController = nullptr;

    bool m_bIgnoreNextChange = false;
    QString m_strNameSlots[3];
    QStandardItemModel* m_pFingerModel = nullptr;
    QListSortFilterProxyModel* m_pFingerProxy = nullptr;
    int m_iPressCount = 0;
    QTimer m_checkTimer;
    // Held only to say that the page plays its prompts; each prompt is played by file name.
    QSound* m_pSound = nullptr;
    int m_iCheckTicks = 0;
    bool m_bStopRequested = false;
    bool m_bCaptureIdle = true;
    // 0 none yet, 2 long templates.
    int m_iTemplateKind = 0;

    // --- USB capture ---
public:
    // Reader kind 0 of OnClickAddBtn: opens the USB instrument, takes three presses, lets the instrument
    // merge them and appends the template; runs to its end inside the click.
    void StartUsbCapture();

private:
    // Waits in 50 ms steps with events processed around each, ending early once a stop is requested.
    void WaitMs(int milliseconds);
    // Non-zero when the instrument opened; also kept in m_iUsbReaderOpen.
    int OpenUsbInstrument();
    void RunUsbCapture();
    bool CollectThreePresses();
    bool MergeAndReadTemplate();
    void PlayUsbSound(const QString& name);
    void ShowPressTaken(int press);

    int m_iUsbReaderOpen = 0;
};
