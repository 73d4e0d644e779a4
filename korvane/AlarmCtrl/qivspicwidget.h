#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QIvsRuleParser;
class QIvsRuleDraw;

// One picture cell of the IVS atlases: the picture centred at its own size on grey (mode 0) or stretched
// over the cell (mode 1), optionally with the object boxes of its rule file, and a green frame while
// selected. Clicks are reported with the cell's index.
class QIvsPicWidget : public QWidget
{
    Q_OBJECT
public:
    enum { ModeCentered = 0, ModeStretched = 1 };

    explicit QIvsPicWidget(QWidget* parent = nullptr);
    ~QIvsPicWidget() override;

    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    void SetPaths(const QString& rulePath, const QString& picPath);
    QString GetRulePath() const { return m_strRulePath; }
    QString GetPicPath() const { return m_strPicPath; }
    // Stores the picture and how to show it, reads the rule file when boxes are asked for, and repaints at once.
    void SetImage(const QImage& image, int mode, bool drawRules);
    QImage GetImage() const { return m_image; }
    int GetMode() const { return m_nMode; }
    bool IsDrawRules() const { return m_bDrawRules; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }

signals:
    void sgnClicked(int nId);
    void sgnDblClicked(int nId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_nIndex = -1;
    QString m_strRulePath;
    QString m_strPicPath;
    QImage m_image;
    int m_nMode = ModeCentered;
    bool m_bDrawRules = false;
    bool m_bSelected = false;
    std::unique_ptr<QIvsRuleParser> m_pParser;
    std::unique_ptr<QIvsRuleDraw> m_pDraw;
};
