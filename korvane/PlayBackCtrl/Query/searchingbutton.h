#pragma once

#include "facetta/lximppushbutton.h"

class QLabel;
class QMovie;

// The busy button of the record query form: while it is shown it plays an animation at its left edge,
// beside its text; hidden, the animation stops so it costs nothing.
class SearchingButton : public Facetta::LXImpPushButton
{
    Q_OBJECT
public:
    explicit SearchingButton(QWidget* parent = nullptr);
    ~SearchingButton() override;

    void SetMovieFileName(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceMovieLabel();

    QMovie* m_movie = nullptr;
    QLabel* m_movieLabel = nullptr;
};
