#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QMap>
#include <QPixmap>

class QLabel;

// The library's frameless, modal message dialog: a title bar that drags it, an icon by message level
// (1 information, 2 warning, 3 error, 4 question; 0 none), a message and standard buttons. Its form is
// "QIvsMessageBox.ui" in the form directory; the level icons are Icon/information.png, warning.png,
// error.png and question.png there, else the style's standard icons.
class QIvsMessageBox : public QDialog
{
    Q_OBJECT

public:
    explicit QIvsMessageBox(QWidget* parent = nullptr);
    ~QIvsMessageBox() override;

    // Loads the form; only when it is complete: the style sheet, the icons, and OK/Cancel wiring.
    void SetViewStyle(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    bool IsFormLoaded() const;

    void SetTitle(const QString& title);
    void SetMessage(const QString& message);
    void SetIcon(int level);
    void SetStandardButtons(QDialogButtonBox::StandardButtons buttons);
    void SetDefaultButton(QDialogButtonBox::StandardButton button);
    // Names the OK and Yes buttons for the style sheet and keeps the focus off every button.
    void SetupButtons();

public slots:
    void on_m_btnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap LevelPixmap(int level) const;

    QWidget* m_form = nullptr;
    QWidget* m_wTitleBar = nullptr;
    QLabel* m_labTitle = nullptr;
    QLabel* m_labIcon = nullptr;
    QLabel* m_labMessage = nullptr;
    QDialogButtonBox* m_dialogBtnBox = nullptr;
    bool m_dragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
    QMap<int, QPixmap> m_icons;
};
