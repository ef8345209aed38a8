#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

namespace sondavel {

// A transparent picture laid over an ImageWidget's picture, composited by its alpha. A layer with
// no picture, or cleared since its last drawing, costs nothing to show.
struct CoucheBitmap {
    QImage bitmap;
    bool visible = true;
    bool vide = false;

    // The picture to draw into, at this size (made transparent if it had another size or none).
    QImage& Dessiner(QSize taille);
    // Makes the picture transparent again.
    void Effacer();
};

// Shows its picture 1:1 from its top-left corner (no scaling, no smoothing), with its layers
// composited over it in order, and reports mouse positions in picture pixels.
class ImageWidget : public QWidget {
    Q_OBJECT

public:
    explicit ImageWidget(QWidget* parent = nullptr);

    // The picture shown. Draw into it, then call Repeindre() or RepeindreMaintenant().
    QImage& Bitmap() { return bitmap_; }
    const QImage& Bitmap() const { return bitmap_; }

    // A new layer over the picture (over the existing ones), owned by the widget.
    CoucheBitmap* AjouterCouche();
    // Puts a layer in front of the others.
    void AuPremierPlan(CoucheBitmap* couche);

    // The picture has no transparent pixel (it is not blended over the background): it is then
    // shown by plain copies, and what lies behind the widget is not painted first, which keeps
    // repaints during a trace cheap.
    void setImageOpaque(bool opaque);

    // Schedules a repaint; RepeindreMaintenant repaints before returning.
    void Repeindre() { update(); }
    void RepeindreMaintenant() { repaint(); }

    // What the widget shows: the picture with its visible layers over it, at the widget's size
    // (parts outside the picture show the background colour).
    QImage ImageAffichee(QRgb fond = 0xFFFFFFFF) const;

signals:
    void sourisDeplacee(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x, int y);
    void sourisEnfoncee(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int y);
    void sourisSortie();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Smoothed when the pictures are enlarged by a fraction of their pixels.
    void Composer(QPainter& p, bool lisser) const;

    QImage bitmap_;
    bool imageOpaque_ = false;
    std::vector<std::unique_ptr<CoucheBitmap>> couches_;
};

} // namespace sondavel
