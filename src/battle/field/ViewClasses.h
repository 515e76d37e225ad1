#pragma once
// The entity views as component classes that the asset catalogue's
// templates name, with the fields a template sets and the clips each view needs of its model.
// Registered once at start-up, before the catalogue is read.
namespace game {

struct ViewClasses {
  static void Register();
};

}  // namespace game
