#pragma once

#include "document/pictureimport.h"

#include <QDialog>
#include <QImage>
#include <QList>

class QCheckBox;
class QLabel;
class QSpinBox;

// Import picture: the cards, picks, holes and colours of the band a picture becomes, with a
// preview that follows every change, drawn as the band view draws picks (a card as wide as a
// pick's width, a pick as tall as its step).
class ImportPictureDialog : public QDialog
{
    Q_OBJECT

  public:
    // pickWidth, pickLength: the band view's pick size; palette: the project's palette.
    ImportPictureDialog(const QImage &picture, int pickWidth, int pickLength,
                        const QList<QColor> &palette, QWidget *parent = nullptr);
    PictureImport::Settings settings() const;
    // The band of the settings as last previewed.
    const PictureImport::Band &band() const { return converted; }

    static constexpr int previewWidth = 360;
    static constexpr int previewHeight = 300;

  private:
    void keepProportions();
    void updatePreview();
    QImage drawBand() const;

    QImage picture;
    int pickWidth;
    int pickLength;
    QList<QColor> palette;
    PictureImport::Band converted;
    QSpinBox *cards;
    QSpinBox *picks;
    QCheckBox *proportional;
    QSpinBox *holes;
    QSpinBox *colours;
    QCheckBox *projectPalette;
    QCheckBox *dither;
    QLabel *preview;
};
