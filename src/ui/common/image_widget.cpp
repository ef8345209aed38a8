#include "ui/common/image_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {
constexpr QRgb Transparent = 0x00FFFFFF;
} // namespace

QImage& CoucheBitmap::Dessiner(QSize taille) {
    if (bitmap.size() != taille || bitmap.format() != QImage::Format_ARGB32) {
        bitmap = QImage(taille, QImage::Format_ARGB32);
        bitmap.fill(Transparent);
    }
    vide = false;
    return bitmap;
}

void CoucheBitmap::Effacer() {
    if (!bitmap.isNull())
        bitmap.fill(Transparent);
    vide = true;
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

CoucheBitmap* ImageWidget::AjouterCouche() {
    couches_.push_back(std::make_unique<CoucheBitmap>());
    return couches_.back().get();
}

void ImageWidget::AuPremierPlan(CoucheBitmap* couche) {
    auto it =
        std::find_if(couches_.begin(), couches_.end(), [&](const auto& c) { return c.get() == couche; });
    if (it == couches_.end())
        return;
    auto c = std::move(*it);
    couches_.erase(it);
    couches_.push_back(std::move(c));
    update();
}

void ImageWidget::Composer(QPainter& p, bool lisser) const {
    p.setRenderHint(QPainter::SmoothPixmapTransform, lisser);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (imageOpaque_ && bitmap_.format() == QImage::Format_ARGB32) {
        // The same bytes read as RGB32 (alpha ignored, every pixel being opaque anyway): Qt copies
        // them instead of converting each pixel from non-premultiplied alpha.
        const QImage opaque(bitmap_.constBits(), bitmap_.width(), bitmap_.height(), bitmap_.bytesPerLine(),
                            QImage::Format_RGB32);
        p.drawImage(QPoint(0, 0), opaque);
    } else if (!bitmap_.isNull()) {
        p.drawImage(QPoint(0, 0), bitmap_);
    }
    for (const auto& c : couches_)
        if (c->visible && !c->vide && !c->bitmap.isNull())
            p.drawImage(QPoint(0, 0), c->bitmap);
}

QImage ImageWidget::ImageAffichee(QRgb fond) const {
    QImage image(size(), QImage::Format_ARGB32);
    image.fill(fond);
    QPainter p(&image);
    Composer(p, false);
    return image;
}

void ImageWidget::setImageOpaque(bool opaque) {
    imageOpaque_ = opaque;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Nothing was painted behind an opaque widget: what its picture leaves uncovered gets the
    // background colour.
    if (imageOpaque_) {
        const QRegion reste = QRegion(rect()).subtracted(QRect(QPoint(0, 0), bitmap_.size()));
        for (const QRect& r : reste)
            p.fillRect(r, palette().color(backgroundRole()));
    }
    // A picture of the screen's own pixels is copied as it is. One drawn at 100 % and shown at
    // 125 % or 150 % (« Afficher › Taille ») would have every other line of pixels doubled, a ray
    // one pixel thick here and two there: it is smoothed instead. At 200 % each pixel is doubled.
    const qreal ecran = devicePixelRatioF();
    const bool lisser = bitmap_.devicePixelRatio() != ecran && ecran != std::floor(ecran);
    Composer(p, lisser);
}

namespace {
int Pixel(double v) {
    return static_cast<int>(std::floor(v));
}
} // namespace

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
    emit sourisDeplacee(event->buttons(), event->modifiers(), Pixel(event->position().x()),
                        Pixel(event->position().y()));
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    emit sourisEnfoncee(event->button(), event->modifiers(), Pixel(event->position().x()),
                        Pixel(event->position().y()));
}

void ImageWidget::leaveEvent(QEvent*) {
    emit sourisSortie();
}

} // namespace sondavel
