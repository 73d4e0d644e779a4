#pragma once

#include <QRect>

class QPainter;
class QIvsRuleParser;

// Draws the object boxes of a parsed rule file over a picture: red outlines, 3 pixels wide, mapped from the
// 0..8192 rule coordinates onto the target rectangle.
class QIvsRuleDraw
{
public:
    enum { RuleScale = 8192 };

    QIvsRuleDraw();
    virtual ~QIvsRuleDraw();

    void Draw(QPainter* painter, QIvsRuleParser* parser, const QRect& target);

private:
    int MapX(int x) const;
    int MapY(int y) const;

    QIvsRuleParser* m_pParser = nullptr;
    QRect m_target;
};
