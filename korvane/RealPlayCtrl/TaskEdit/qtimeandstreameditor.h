#pragma once

#include <QPixmap>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A popup, shown as a speech bubble just above its parent button, that takes one stream type or one stay
// time for every entry of a window. It deletes itself when it closes.
class QTimeAndStreamEditor : public QWidget
{
    Q_OBJECT
public:
    enum EditType { EditStream = 1, EditTimeSpan = 2 };

    explicit QTimeAndStreamEditor(QWidget* parent);
    ~QTimeAndStreamEditor() override;

    void SetEditType(int type);
    int EditTypeValue() const { return m_editType; }

    QLineEdit* TimeField() const { return m_edtTimeSpan; }
    QComboBox* StreamBox() const { return m_comboBox; }
    QPushButton* OkButton() const { return m_btnOK; }
    QPushButton* CancelButton() const { return m_btnCancel; }

signals:
    void SignalRequestModificationStream(int streamType);
    void SignalRequestModificationTimeSpan(int seconds);

protected slots:
    void OnAccess();
    void OnCancel();

protected:
    // Whether the time field takes the focus, its text selected, when the popup appears in time mode.
    void SetFocusTimeOnShow(bool focus) { m_focusTimeOnShow = focus; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetupUi();
    void Place();

    QLineEdit* m_edtTimeSpan = nullptr;
    QLabel* m_lblSecond = nullptr;
    QComboBox* m_comboBox = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPixmap m_shape;
    int m_editType = -1;
    bool m_focusTimeOnShow = true;
};
