#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QLabel;

// One item of the help menu: an icon and a text on a painted row that lights up under the pointer.
class MenuItem : public QWidget
{
    Q_OBJECT
public:
    MenuItem(const QString& text, const QString& iconPath, const QRect& iconPart, QWidget* parent = nullptr);

    QString Text() const { return m_text; }
    bool IsHovered() const { return m_hovered; }

signals:
    void SignalClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QPixmap m_icon;
    QRect m_iconPart;
    bool m_hovered = false;
    QLabel* m_textLabel = nullptr;
};

// The user menu of the main window's title bar: lock, switch of user, the help document and the about box.
class HelpMenu : public QWidget
{
    Q_OBJECT
public:
    explicit HelpMenu(QWidget* parent = nullptr);

    MenuItem* LockItem() const { return m_lockItem; }
    MenuItem* SwitchItem() const { return m_switchItem; }
    MenuItem* DocumentItem() const { return m_documentItem; }
    MenuItem* AboutItem() const { return m_aboutItem; }
    // Where "Document" opens the help document of the current language.
    static QString HelpDocumentPath();

signals:
    void SignalLockScreen();
    void SignalLoginOut();

public slots:
    void OnOpenDocument();
    void OnOpenAbout();
    // The user-guide request of the title bar; the guide has no pages, so nothing is shown.
    void OnOpenUserGuide();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MenuItem* m_lockItem = nullptr;
    MenuItem* m_switchItem = nullptr;
    MenuItem* m_documentItem = nullptr;
    MenuItem* m_aboutItem = nullptr;
    QPixmap m_background;
};
