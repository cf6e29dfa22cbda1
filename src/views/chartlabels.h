#pragma once

#include <QFont>

// The labels drawn around the charts and their rows, and their sizes as measured on this
// machine: card numbers and the hole letters on the band in the small font, pick numbers in
// the numbers font, the hole letters beside the threading and the mount letters in the large
// font. Numbers are centred as if two digits wide, so that a column of them lines up.
class ChartLabels
{
  public:
    ChartLabels();

    static QFont smallFont();
    static QFont numberFont();
    static QFont largeFont();

    int smallHeight() const { return smallLineHeight; }
    int largeHeight() const { return largeLineHeight; }
    // A card number over its column.
    int cardNumberWidth() const { return twoSmallDigits; }
    // A hole letter on a pick of the band.
    int smallLetterWidth() const { return smallLetter; }
    // A pick number beside the band.
    int pickNumberWidth() const { return twoNumberDigits; }
    // The widest hole letter beside the threading grid.
    int holeLetterWidth() const { return largeHoleLetter; }
    // An S or Z under a card.
    int mountLetterWidth() const { return largeMountLetter; }

  private:
    int smallLineHeight;
    int largeLineHeight;
    int twoSmallDigits;
    int smallLetter;
    int twoNumberDigits;
    int largeHoleLetter;
    int largeMountLetter;
};
