// The line trees of a piece: one node per internal line, a node's trunk being the
// line its stroke continues from, so that a line style runs on without a break
// along chains of lines. The piece owns every node; these functions keep the
// trees in step as lines come and go.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class LineObject;
class TraitTree;

// Makes and places a node for a line that has none.
VYNCONJOIN_EXPORT void Recense_Lien_Dans_Arbres_De_Traits(CDbGroupObject* piece, LineObject* line);
VYNCONJOIN_EXPORT void Ajouter_Trait_Dans_Groupe(CDbGroupObject* piece, TraitTree* node);
// The line's node taken out of its tree (its branches become roots), or null.
VYNCONJOIN_EXPORT TraitTree* Retirer_Trait_De_Groupe(CDbGroupObject* piece, LineObject* line);
VYNCONJOIN_EXPORT void Retire_Lien_Des_Arbres_De_Traits(CDbGroupObject* piece, LineObject* line);
// `keep` takes the place of `drop`, which is deleted.
VYNCONJOIN_EXPORT void Joindre_Trait_Arbre(CDbGroupObject* piece, TraitTree* keep, TraitTree* drop);
VYNCONJOIN_EXPORT void rebuildAllLineTrees(CDbGroupObject* piece);
VYNCONJOIN_EXPORT void replaceRootLineTree(TraitTree* oldRoot, TraitTree* newRoot, CDbGroupObject* piece);

} // namespace VynSystem
