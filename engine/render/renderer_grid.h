#pragma once
// Where the live renderers of a world are, bucketed in a uniform grid over the ground plane (x, z), so a
// drawing pass asks for what a view may show instead of walking the scene: its cost follows what is on
// screen, not the level's size.
//
// Renderers join when their object becomes active (Renderer::OnEnable) and leave when it stops. Moves
// are learnt from the transforms' write log (Transform::TakeWrites) at the next query: only renderers
// on or under a written transform are looked at again, and only those whose box entered other cells
// are moved between cells. A renderer whose filter holds a mesh of its own (code may reshape it in
// place) is looked at on every query; a filter given another mesh says so (Refresh).
//
// The grid is sized when first asked and again when the renderers' count has doubled or halved, or
// many lie outside it (a level loaded): cells of a side that holds a few renderers each, over the box
// of the renderers' centres. A box past the grid's edge lands in its edge cells; one that covers a
// large share of the cells is kept apart and handed to every query. A steady frame allocates nothing:
// cells are lists threaded through one pool that only grows.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class GameObject;
class Renderer;

class RendererGrid final : public WorldSubsystem {
 public:
  static RendererGrid& Of(World& world);

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  // The renderer's box may have changed without its transform moving (its mesh was swapped).
  void Refresh(Renderer& renderer);

  // Replaces `out` with every renderer whose box may lie inside one of the clip volumes (world-to-clip
  // matrices, GL depth), each once, in the order they joined. Renderers that are not enabled are
  // included (the caller decides what to draw); layers are not looked at.
  void Collect(const Matrix4x4* volumes, int count, std::vector<Renderer*>& out);

  size_t size() const { return live_; }
  // How the grid is cut now: cells along x and z and their side (world units); 0 before the first query.
  int cellsX() const { return nx_; }
  int cellsZ() const { return nz_; }
  float cellSide() const { return side_; }

 private:
  struct Record {
    Renderer* renderer = nullptr;  // nullptr: a free record
    uint32_t sequence = 0;         // joining order
    uint32_t stamp = 0;            // the query or update that last handed it out or looked at it
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells it lies in (x1 < x0: none)
    int32_t firstEntry = -1;       // its chain of cell entries
    bool apart = false;            // covers too many cells: kept in apart_
    bool watched = false;          // mesh of its own: looked at on every query
  bool outside = false;          // joined with its centre outside the grid (counted in outside_)
    Vector3 lo{0.0f}, hi{0.0f};    // its box when last placed
  };
  // A renderer's place in one cell: a node of that cell's list and of the record's chain.
  struct Entry {
    int32_t record;
    int32_t cell;
    int32_t prev, next;  // in the cell's list
    int32_t nextOfRecord;
  };

  void Place(int32_t record);    // into the cells its box covers now
  void Place(int32_t record, const Vector3& lo, const Vector3& hi);
  void Unplace(int32_t record);  // out of every cell
  void Update(int32_t record);   // looked at again: moved between cells if it changed cells
  void TakeMoves();
  void Resize();
  bool NeedsResize() const;
  int32_t NewEntry();
  void CellRange(const Vector3& lo, const Vector3& hi, int& x0, int& z0, int& x1, int& z1) const;
  void Hand(int32_t record);  // into found_, once per query

  std::vector<Record> records_;
  std::vector<int32_t> freeRecords_;
  std::vector<Entry> entries_;
  int32_t freeEntry_ = -1;
  std::vector<int32_t> cells_;  // first entry of each cell, -1 when empty
  std::vector<int32_t> apart_;  // records handed to every query
  std::vector<int32_t> watched_;
  std::vector<ObjectId> moved_;
  std::vector<GameObject*> stack_;
  std::vector<std::pair<uint32_t, Renderer*>> found_;
  size_t live_ = 0;
  size_t sizedFor_ = 0;   // live renderers when last sized
  size_t outside_ = 0;    // live ones that joined since then with their centre outside the grid
  uint32_t stamp_ = 0;
  uint32_t nextSequence_ = 0;
  uint64_t overflowsSeen_ = 0;
  bool sized_ = false;
  int nx_ = 0, nz_ = 0;
  float side_ = 0, x0_ = 0, z0_ = 0;
  float minY_ = 0, maxY_ = 0;  // the height every placed box lies within
};

}  // namespace engine
