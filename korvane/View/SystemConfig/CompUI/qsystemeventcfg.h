#pragma once

#include <map>

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

class QComboBox;
class QMutex;
class QPushButton;
class QSound;
class QSystemEventCfgForm;
class QSystemFileEditor;
struct SMTPMailConfig;

namespace LXGUI {
class LXLineEdit;
}

// The Event page of the system configuration: a wave file per kind of alarm event (or one global file),
// whether alarm sounds repeat, and the mail settings with a test mail. Edits only the settings store's
// memory; the mail settings also reach the mail library when the page saves.
class QSystemEventCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemEventCfg(QWidget* parent = nullptr);
    ~QSystemEventCfg() override;

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;

    virtual bool CheckSMTPInput();
    // The receiver rows in use, up to the first hidden one: their non-empty texts, untrimmed; one empty text
    // when none holds one.
    QStringList GetReceivers() const;
    // The mail record from the form. false when a text does not fit its field whole (a cut server, address
    // or password would send mail somewhere else), with a notification naming the field unless told quiet.
    bool FillMailConfig(SMTPMailConfig* record, bool notifyRefusal = true);

    // Given to the mail library for the test mail's result; runs on the library's thread.
    static int TestMailCallback(int result, const char* text, void* user);

    // The kinds of the event lists: code -> editor.
    const std::map<int, QSystemFileEditor*>& WavEditors() const { return m_wavEditors; }
    const QSystemEventCfgForm* Form() const { return m_ui; }
    QSound* TestSound() const { return m_testSound; }

signals:
    void SignalTestMailResult(QString text);

private slots:
    void OnShowEventFilter();
    void OnPlayWavBtnClicked();
    void OnWavSelectionChanged();
    void OnSMTPBtnClicked();
    void OnTestSMTP();
    void OnAddReciver();
    void OnDelReciver();
    void OnTestMailResult(QString text);

private:
    // The four kind lists in group order, and the group list before them.
    QList<QComboBox*> KindLists() const;
    QList<QComboBox*> AllLists() const;
    void FillEventLists();
    void CreateWavEditors();
    void InitMailGroup();
    void ShowSelectedWavEditor();
    void ShowWavEditor(int code);
    void LoadMailConfig();
    bool IsMailChanged() const;
    void SaveMailConfig();
    static void Notify(const QString& text);
    void LoadStyleSheet();

    QSystemEventCfgForm* m_ui = nullptr;
    std::map<int, QSystemFileEditor*> m_wavEditors;
    QSound* m_testSound = nullptr;
    QList<LXGUI::LXLineEdit*> m_receiverRows;
    QList<QPushButton*> m_deleteButtons;

    // The pages alive, so a test result that comes after its page closed touches nothing.
    static QList<QSystemEventCfg*> s_livePages;
    static QMutex s_livePagesMutex;
};
