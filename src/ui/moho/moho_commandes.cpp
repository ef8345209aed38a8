// The Moho window's commands that lead out of it: copy, print and information.

#include "ui/moho/moho.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace sondavel {

void TFMoho::setImprimeur(std::function<void(const QImage&)> imprimer) {
    imprimeur_ = std::move(imprimer);
}

void TFMoho::setFormInfo(QWidget* formInfo, std::function<void(int)> choisirPage) {
    // The QPointer turns null if the information window is destroyed, so the function then returns
    // null and MInfoClick does nothing, where a plain pointer would dangle.
    QPointer<QWidget> fenetre(formInfo);
    setFormInfo([fenetre] { return fenetre.data(); }, std::move(choisirPage));
}

void TFMoho::setFormInfo(std::function<QWidget*()> formInfo, std::function<void(int)> choisirPage) {
    formInfo_ = std::move(formInfo);
    choisirPageInfo_ = std::move(choisirPage);
}

void TFMoho::setExporteur(std::function<void(const QImage&, bool)> exporter) {
    exporteur_ = std::move(exporter);
}

void TFMoho::ExporterPngClick() {
    if (exporteur_)
        exporteur_(ImageFenetre(), false);
}

QImage TFMoho::ImageFenetre() const {
    // The client area as it shows, scale bars included, less its 8 leftmost columns, its 2
    // rightmost ones and its 4 bottom rows.
    const QRect zone(8, 0, client_->width() - 10, client_->height() - 4);
    QImage image(zone.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything is rendered.
    image.fill(client_->palette().color(QPalette::Window));
    client_->render(&image, QPoint(0, 0), QRegion(zone),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void TFMoho::CopierClick() {
    int tag = 0;
    // Called directly rather than by a signal, sender() is null and the tag stays 0, which copies.
    if (const auto* commande = qobject_cast<const QAction*>(sender()))
        tag = commande->data().toInt();
    const QImage image = ImageFenetre();
    if (tag == 0) {
        QGuiApplication::clipboard()->setImage(image);
    } else if (imprimeur_) {
        imprimeur_(image);
    }
}

void TFMoho::MInfoClick() {
    QWidget* info = formInfo_ ? formInfo_() : nullptr;
    if (!info)
        return;
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect e = ecran->geometry();
        // Centred on the whole primary screen, offset by its origin: a window 800 wide on a screen
        // 1920 wide starts 560 from its left edge.
        info->move(e.x() + (e.width() - info->width()) / 2, e.y() + (e.height() - info->height()) / 2);
    }
    // The page is chosen before showing, so the previous one does not appear first.
    if (choisirPageInfo_)
        choisirPageInfo_(PageInfoMoho);
    info->show();
    // An information window already open behind others is brought to the front.
    info->raise();
    info->activateWindow();
}

} // namespace sondavel
