#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QLoginConfig;

// The page on which the built-in administrator account gets a new password: typed twice, rated by a
// three-bar strength meter, and on the first run the choice of automatic login. Step 1 of the first-run
// wizard, and the second step of the password reset (reset mode).
class UserPasswordSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UserPasswordSettingWidget(QWidget* parent = nullptr);
    ~UserPasswordSettingWidget() override;

    void SetResetMode();
    // Stores the typed password for the built-in administrator (with the remembered login and the
    // auto-login setting). False when the account cannot be read, still holds the factory password, or
    // the store cannot be written.
    bool SaveAdminPassword();

    static int CalcPasswordScore(const QString& password);
    static bool HasTwoCharTypes(const QString& password);

signals:
    void SignalNextStep();
    void SignalCancel();

public slots:
    void OnPSWChanged(const QString& text);
    void OnConfirPSWChanged(const QString& text);
    void OnBtnNextClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupUi();
    void SetStrengthLevel(int level);
    void ShowTip(QLabel* tip, const QString& text);

    QLoginConfig* m_loginConfig = nullptr;
    QLabel* m_labelTitle = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QLabel* m_tip1 = nullptr;
    QLabel* m_bars[3] = {};
    QLineEdit* m_edtConfirm = nullptr;
    QLabel* m_tip2 = nullptr;
    QCheckBox* m_cbAutoLogin = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
