/*
 * Fills the holder's references for the given owner, through which other code reaches the face and
 * legs.
 */
#include "src/play/animal/StretchAnimal_Holder.h"

#include "src/play/animal/StretchAnimal.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/animal/StretchAnimal_Legs.h"

namespace ZEB {

void StretchAnimal_Holder::Wire(Hidden::OwnerComponentBase& owner) {
  Fill(face, owner);
  Fill(frontLeg, owner);
  Fill(backLeg, owner);
}

}  // namespace ZEB
