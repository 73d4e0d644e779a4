#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// The frame of one page in the system configuration dialog's column: a caption with a rule beside it,
// and the page below, indented.
class QSystemConfigPiece : public QWidget
{
    Q_OBJECT
public:
    explicit QSystemConfigPiece(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;
    // Takes the page once; later calls and a null page change nothing.
    void SetContentWidget(QWidget* page);
    QWidget* ContentWidget() const { return m_content; }

private:
    void SetupUi();

    QLabel* m_lblHeader = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
};
