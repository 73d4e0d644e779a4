#pragma once

#include <QList>

#include "lxgui/lxcustomdialog.h"

class ISystemConfigIO;
class QPushButton;
class QScrollArea;
class QSystemConfigPiece;
class QSystemConfigView;

// The client's own settings in one modal dialog: a navigation column and one scrolling column of pages.
// Every opening reloads the pages from the settings singleton; Apply and Save check and save all pages
// together and have the settings files written and safety-copied; Cancel asks when a page holds edits.
class QSystemConfigDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit QSystemConfigDlg(QWidget* parent = nullptr);
    ~QSystemConfigDlg() override;

    int exec() override;
    // 800 x 650, centred over the parent's parent (the main window for the tool bar's dialog).
    void MoveToCenter();
    // Scrolls to the Event page after the delay (milliseconds).
    void ShowEventPage(int delayMs);

    // What a caller or a test may look at.
    const QList<QPushButton*>& NavigationButtons() const { return m_navigation; }
    const QList<QSystemConfigPiece*>& Pieces() const { return m_pieces; }
    const QList<ISystemConfigIO*>& Pages() const { return m_pages; }
    QScrollArea* ScrollArea() const;
    // The page column index of a navigation button's name; -1 when the dialog does not show it.
    int IndexOfButton(const QString& objectName) const;
    int PageScrollValue(int index) const;
    int PageIndexAt(int value) const;
    void ScrollToPage(int index);
    int ScrollTarget() const { return m_scrollTarget; }

public slots:
    void OnScroll(int value);
    void SetScrollValue(int value);
    void OnScrollFinished();
    void OnCancel();
    bool OnSave();
    bool OnApply();
    void OnMove();
    void OnCloseBtmClicked() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitDialog();
    void InitPages();
    void AddConfigPiece(const QString& caption, QWidget* page);
    void UpdateFiller();
    bool SaveAllConfig();
    // Writes both settings files and, when both were written, their safety copies.
    bool WriteSettingsFiles();

    QSystemConfigView* m_ui = nullptr;
    QList<QPushButton*> m_navigation;
    QList<QSystemConfigPiece*> m_pieces;
    QList<ISystemConfigIO*> m_pages;
    int m_scrollTarget = -1;
    bool m_saveAllowed = false;
    QWidget* m_filler = nullptr;
};
