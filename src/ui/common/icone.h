#pragma once

#include <QIcon>
#include <QImage>

namespace sondavel {

// The program's picture: a small cross-section of the globe with a fan of rays bent through the
// usual model, drawn at the given size.
QImage ImageIcone(int taille);

// The window icon, at the usual sizes.
QIcon IconeSondavel();

} // namespace sondavel
