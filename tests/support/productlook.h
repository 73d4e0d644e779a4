#pragma once

#include <QString>

// While it lives, the application looks as the product makes it look: the product's widget style and the
// skin's application style sheet, so that a screenshot shows a page's own sheet over the sheet it is meant
// to sit on. Restores the test's style and an empty application sheet when it goes.
class ProductLook
{
public:
    ProductLook();
    ~ProductLook();
    ProductLook(const ProductLook&) = delete;
    ProductLook& operator=(const ProductLook&) = delete;

    // False when the skin's application sheet could not be read.
    bool Applied() const { return m_applied; }

private:
    QString m_styleName;
    bool m_applied = false;
};
