/*
 * Computes flat or smooth normals from the corner positions and links them to the model by index,
 * in the polygons for flat shading and in the vertices for smooth. The sums stay unnormalized in
 * the table. Vertices and polygons have to be complete beforehand, and reduced smooth shading also
 * expects vertices whose normal is still noIndex.
 */
#include "mshconv/normals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "mshconv/hash_chains.h"

namespace mshconv {
namespace {

std::span<const Index> cornersOf(const Polygon& polygon) {
  // Leaves out a triangle's repeated corner, whose vertex would otherwise get the same normal
  // twice.
  return {polygon.corner.data(), polygon.isTriangle() ? 3U : 4U};
}

Vector3 flatNormal(const Model& model, const Polygon& polygon) {
  const auto& c = polygon.corner;
  const Vector3 first = model.normalOf(c[0], c[1], c[2]);
  // Both triangles wind the same way, so in a plane quadrangle their unit normals add up to length
  // 2 instead of cancelling.
  return polygon.isTriangle() ? first : first + model.normalOf(c[1], c[3], c[2]);
}

Index find_normal(const Model& model, const HashChains& chains, Vector3 normal,
                  std::uint64_t hash) {
  return chains.find(hash, [&](Index i) { return model.normals[i] == normal; });
}

/// Only a quadrangle's first triangle counts. A vertex that has no normal yet takes the next.
void sumVertexNormals(Model& model) {
  for (Index i = 0; i < model.polygons.size(); ++i) {
    const Polygon& polygon = model.polygons[i];
    const Vector3 normal = model.normalOf(polygon.corner[0], polygon.corner[1], polygon.corner[2]);
    for (const Index corner : cornersOf(polygon)) {
      Index& own = model.vertices[corner].normal;
      // `own` lies in the vertex table, so it stays valid when the normals table grows.
      if (own == noIndex) own = model.normals.add({});
      model.normals[own] = model.normals[own] + normal;
    }
  }
}

// Adds the zero sums ahead of sumVertexNormals, which then finds an index in each vertex it meets.
// If the polygons use vertices 5, 2 and 7 in that order, these get normals 1, 0 and 2.
void numberNormalsInVertexOrder(Model& model) {
  std::vector<bool> used(model.vertices.size());
  for (Index i = 0; i < model.polygons.size(); ++i) {
    for (const Index corner : model.polygons[i].corner) used[corner] = true;
  }
  for (Index i = 0; i < model.vertices.size(); ++i) {
    if (used[i]) model.vertices[i].normal = model.normals.add({});
  }
}

bool makeRoom(Model& model, Shading shading) {
  return model.normals.reset(shading == Shading::smooth ? model.vertices.size()
                                                        : model.polygons.size());
}

}  // namespace

bool create_normals(Model& model, Shading shading) {
  if (!makeRoom(model, shading)) return false;
  if (shading == Shading::smooth) {
    numberNormalsInVertexOrder(model);
    sumVertexNormals(model);
    return true;
  }
  for (Index i = 0; i < model.polygons.size(); ++i) {
    Polygon& polygon = model.polygons[i];
    polygon.normal = model.normals.add(flatNormal(model, polygon));
  }
  return true;
}

bool create_reduced_normals(Model& model, Shading shading) {
  if (!makeRoom(model, shading)) return false;
  if (shading == Shading::smooth) {
    sumVertexNormals(model);
    return true;
  }
  // Normals are made a few at a time and their chains fetched ahead, for the searches to overlap.
  constexpr Index batchSize = 16;
  std::array<Vector3, batchSize> normals;
  std::array<std::uint64_t, batchSize> hashes{};
  HashChains chains(model.polygons.size());
  for (Index first = 0; first < model.polygons.size(); first += batchSize) {
    // The last batch may be short: 35 polygons make batches of 16, 16 and 3.
    const Index count = std::min(batchSize, model.polygons.size() - first);
    for (Index k = 0; k < count; ++k) {
      normals[k] = flatNormal(model, model.polygons[first + k]);
      hashes[k] = hashOf(normals[k]);
      chains.prefetch(hashes[k]);
    }
    // Searches and additions alternate, so a polygon also finds a normal that an earlier one of
    // its own batch has just added.
    for (Index k = 0; k < count; ++k) {
      Index& normal = model.polygons[first + k].normal;
      normal = find_normal(model, chains, normals[k], hashes[k]);
      if (normal != noIndex) continue;
      normal = model.normals.add(normals[k]);
      // Goes with each addition to the table, as the chains' n-th entry has to stand for normal n.
      chains.add(hashes[k]);
    }
  }
  return true;
}

void createZeroNormal(Model& model) {
  model.normals.reset(1);
  const Index zero = model.normals.add({});
  for (Index i = 0; i < model.polygons.size(); ++i) model.polygons[i].normal = zero;
}

}  // namespace mshconv
