#pragma once
// The small pictures above the captions of the toolbar buttons, drawn here so that the module
// carries no image files: one per command of the base screens.

#include <QIcon>

namespace framework {

enum class Glyph { Sair, Novo, Altera, Exclui, Localiza, Pesquisa, Filtro, Imprime, Grava, Exporta };

// The picture of a command, 16 by 16 pixels (larger for high-density screens); its disabled form
// is the grey one that QIcon derives.
QIcon toolBarGlyph(Glyph glyph);

} // namespace framework
