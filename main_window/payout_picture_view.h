// SPDX-License-Identifier: MIT
#pragma once
// Why: "Tahmin ve gerçek ödemeler" as a picture: a kind's real payouts
// against the market's odds on their winners, on log scales, with today's
// estimate, its 80 % range and the rule's line drawn through them, in the
// desktop's colours, light or dark. The same figures stand in a table
// beside it for a screen reader.
#include "payout_picture.h"

#include <QWidget>

class TPayoutPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPayoutPictureView(QWidget* parent = nullptr);
    void SetPicture(TPayoutPicture picture);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPayoutPicture picture_;
};
