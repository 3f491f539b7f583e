// Keeping a piece's line trees in step with its lines.
#include "model/LineTrees.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/PointGeometry.h"

namespace VynSystem {

namespace {

// The end where the line's stroke begins.
CDbPointVYN* strokeStart(const LineObject* line)
{
    return line->getTraitInfo()->Get_Trait_Orientation() == kFromV1 ? line->getV1() : line->getV2();
}

bool hasEnd(const LineObject* line, const CDbPointVYN* point)
{
    return point && (line->getV1() == point || line->getV2() == point);
}

} // namespace

TraitTree* CDbGroupObject::Obtenir_Trait_De_Groupe(const CDbGroupObject* piece, const LineObject* line)
{
    VYN_REQUIRE(piece != nullptr && line != nullptr);
    for (TraitTree* root : piece->m_traitTrees) {
        if (TraitTree* node = root->obtainTraitFromTree(const_cast<LineObject*>(line)))
            return node;
    }
    return nullptr;
}

void Recense_Lien_Dans_Arbres_De_Traits(CDbGroupObject* piece, LineObject* line)
{
    VYN_REQUIRE(piece != nullptr && line != nullptr);
    if (CDbGroupObject::Obtenir_Trait_De_Groupe(piece, line))
        return;
    auto node = std::make_unique<TraitTree>(line);
    Ajouter_Trait_Dans_Groupe(piece, node.get());
    node.release();
}

void Ajouter_Trait_Dans_Groupe(CDbGroupObject* piece, TraitTree* node)
{
    VYN_REQUIRE(piece != nullptr && node != nullptr && node->Avoir_Lien_Associe() != nullptr);
    QListEx<TraitTree*>& roots = piece->m_traitTrees;
    LineObject* line = node->Avoir_Lien_Associe();
    bool placed = false;
    bool attached = false;
    for (int i = 0; i < roots.size();) {
        TraitTree* root = roots.at(i);
        const LineObject* rootLine = root->Avoir_Lien_Associe();
        CDbPointVYN* start = strokeStart(rootLine);
        if (!placed && hasEnd(line, start)) {
            // The new line ends where the root starts: it becomes that tree's root.
            if (line->getV1() && PointGeometry::equalVector(*start, *line->getV1()))
                line->getTraitInfo()->Set_Trait_Orientation(kFromV2);
            roots.removeAt(i);
            root->setTraitTrunk(node);
            if (!node->Get_Trait_Tronc()) {
                roots.prepend(node);
                ++i;
            }
            placed = true;
            continue;
        }
        if (!attached && root != node) {
            attached = root->addTraitInTree(node, roots);
            if (attached) {
                // The node may have been a root already; the list shrank before i.
                i = qMax(0, roots.indexOf(root));
            }
        }
        ++i;
    }
    if (!placed && !attached)
        roots.append(node);
}

TraitTree* Retirer_Trait_De_Groupe(CDbGroupObject* piece, LineObject* line)
{
    VYN_REQUIRE(piece != nullptr && line != nullptr);
    QListEx<TraitTree*>& roots = piece->m_traitTrees;
    for (int i = 0; i < roots.size(); ++i) {
        TraitTree* root = roots.at(i);
        if (root->Avoir_Lien_Associe() == line) {
            const QListEx<TraitTree*> branches = root->Avoir_Trait_Branche();
            for (TraitTree* branch : branches) {
                branch->setTraitTrunk(nullptr);
                roots.prepend(branch);
            }
            root->Avoir_Trait_Branche().clear();
            roots.removeOne(root);
            return root;
        }
        if (root->obtainTraitFromTree(line))
            return root->removeTraitFromTree(line, roots);
    }
    return nullptr;
}

void Retire_Lien_Des_Arbres_De_Traits(CDbGroupObject* piece, LineObject* line)
{
    delete Retirer_Trait_De_Groupe(piece, line);
}

void Joindre_Trait_Arbre(CDbGroupObject* piece, TraitTree* keep, TraitTree* drop)
{
    VYN_REQUIRE(piece != nullptr && keep != nullptr && drop != nullptr && keep != drop);
    QListEx<TraitTree*>& roots = piece->m_traitTrees;
    TraitTree* trunk = drop->Get_Trait_Tronc();
    if (TraitTree* oldTrunk = keep->Get_Trait_Tronc())
        oldTrunk->removeTraitBranch(keep);
    keep->setTraitTrunk(trunk == keep ? nullptr : trunk);
    if (trunk)
        trunk->removeTraitBranch(drop);
    drop->setTraitTrunk(nullptr);
    drop->Avoir_Trait_Branche().clear();
    if (roots.removeOne(drop) && !roots.contains(keep))
        roots.append(keep);
    delete drop;
}

void rebuildAllLineTrees(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    const QListEx<LineObject*> lines = piece->getLinesList();
    for (LineObject* line : lines)
        Retire_Lien_Des_Arbres_De_Traits(piece, line);
    for (LineObject* line : lines)
        Recense_Lien_Dans_Arbres_De_Traits(piece, line);
}

void replaceRootLineTree(TraitTree* oldRoot, TraitTree* newRoot, CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr && newRoot != nullptr);
    QListEx<TraitTree*>& roots = piece->m_traitTrees;
    const int index = roots.indexOf(oldRoot);
    if (index >= 0)
        roots[index] = newRoot;
    else
        roots.append(newRoot);
}

void CDbGroupObject::divideLineTree(LineObject* line, LineObject* newLine)
{
    VYN_REQUIRE(line != nullptr && newLine != nullptr);
    TraitTree* node = Obtenir_Trait_De_Groupe(this, line);
    if (!node)
        return;
    auto inserted = std::make_unique<TraitTree>(newLine);
    TraitTree* trunk = node->Get_Trait_Tronc();
    if (trunk)
        trunk->removeTraitBranch(node);
    else
        replaceRootLineTree(node, inserted.get(), this);
    TraitTree* middle = inserted.release();
    middle->setTraitTrunk(trunk);
    node->setTraitTrunk(middle);
    newLine->getTraitInfo()->Set_Trait_Orientation(line->getTraitInfo()->Get_Trait_Orientation());
    line->copyPropertyChart(newLine);
}

} // namespace VynSystem
