#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The rule settings dialog a camera or speed dome keeps for itself: it lists the analysis rules of one
// channel and writes them back. Results go out as IvsConfigResult: Apply 0 (written) or 1 (failed), Save 2
// or 3, Back 4.
//
// Calling order: the setters, then showConfig (reads the channel's "VideoAnalyseRule" from the device,
// wait 3000 ms, and lists each rule as "<name> (<type>)", checked when enabled). Apply and Save write the
// list back ("VideoAnalyseRule", wait 7000 ms) with each rule's enable flag as checked. A channel reached
// through a platform, or one whose rules could not be read, lists nothing and writes nothing: its Apply
// and Save fail.
class QIvsDeviceRuleConfigBase : public QWidget
{
    Q_OBJECT
public:
    explicit QIvsDeviceRuleConfigBase(QWidget* parent = nullptr);
    ~QIvsDeviceRuleConfigBase() override;

    void setStylePath(const QString& path) { m_stylePath = path; }
    QString stylePath() const { return m_stylePath; }
    void setDialogStyle(const QString& style) { m_dialogStyle = style; }
    QString dialogStyle() const { return m_dialogStyle; }
    void setConfigType(int type) { m_configType = type; }
    int configType() const { return m_configType; }
    void setChannelNum(int channelCount, int alarmOutCount);
    int channelCount() const { return m_channelCount; }
    int alarmOutCount() const { return m_alarmOutCount; }
    // A device channel (the device network SDK's login, 0-based channel).
    void setDeviceChannelInfo(long long login, int channel);

    // Reads and lists the channel's rules.
    void showConfig();
    // This dialog plays no video of its own: nothing to close.
    void closePlayRegion() {}
    void closeVideo() {}

    // What showConfig listed (tests).
    QListWidget* ruleList() const { return m_rules; }
    QString channelText() const;

signals:
    void IvsConfigResult(int result);

protected:
    // A channel reached through a platform or a web service: its identifier, shown; nothing is read.
    void SetRemoteChannel(long long handle, const QString& channel, const QString& info);

private slots:
    void on_m_btnApply_clicked();
    void on_m_btnSave_clicked();
    void on_m_btnBack_clicked();

private:
    bool WriteRules();

    QString m_stylePath;
    QString m_dialogStyle;
    int m_configType = 0;
    int m_channelCount = 0;
    int m_alarmOutCount = 0;
    long long m_login = 0;
    int m_channel = -1;
    long long m_remoteHandle = 0;
    QString m_remoteChannel;
    QString m_remoteInfo;
    QString m_ruleText;   // the rules as the device sent them; empty when none were read
    QLabel* m_labChannel = nullptr;
    QListWidget* m_rules = nullptr;
    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnBack = nullptr;
};
