# mshconv on the wavy grid: plain, with each option that searches, and at a quarter of the size;
# then on drawings that only it converts whole, which have no peer.

source "$root/bench/lib/grid.sh"

# star CORNERS: prints a drawing of one outline, every second corner of which is concave.
star() {
  awk -v corners="$1" 'BEGIN {
    printf "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n"
    for (k = 0; k < corners; k++) {
      radius = k % 2 ? 600 : 1000
      angle = 6.283185307 * k / corners
      printf "0\nVERTEX\n10\n%f\n20\n%f\n30\n0\n", radius * cos(angle), radius * sin(angle)
    }
    printf "0\nSEQEND\n0\nENDSEC\n0\nEOF\n"
  }'
}

wavy_grid 180 >grid.dxf
wavy_grid 180 triangles >triangles.dxf
wavy_grid 90 >quarter.dxf
scattered_triangles 180 >scattered.dxf
for corners in 1000 10000 65000; do star $corners >star$corners.dxf; done

convert="mshconv -cl -max 65535"

# convert LABEL DRAWING [OPTION...]: converts the drawing, against a floor that reads it twice, as
# mshconv does, and writes as many bytes as the set that comes out.
convert() {
  local label=$1 drawing=$2 base=${2%.dxf}
  shift 2
  $convert "$@" "$drawing" >/dev/null 2>&1
  mapfile -t bars < <(floors "$drawing $drawing" "$base.msh $base.ply $base.mat $base.grp")
  job "$label" "$convert $* $drawing" "${bars[@]}"
}

assimp_peer grid.dxf
convert "mshconv, 64,800 triangles" grid.dxf
for option in -r -s "-e 0.5"; do
  # shellcheck disable=SC2086 # "-e 0.5" is two words
  convert "mshconv $option" grid.dxf $option
done
assimp_peer triangles.dxf
convert "mshconv, drawn as triangles" triangles.dxf
convert "mshconv -quad2 30, drawn as triangles" triangles.dxf -quad2 30
assimp_peer quarter.dxf
convert "mshconv, a quarter of the faces" quarter.dxf

# assimp neither merges corners that differ nor cuts a concave outline into as many triangles.
# Before the ears, the outline is checked for crossing itself by a sweep along its corners that
# holds the sides it meets in order, and stops at the first contact: on an outline that keeps clear
# of itself it grows as n log n, from 47M instructions at 10,000 corners to 372M at 65,000 (8.0
# times, where n log n gives 7.8). Only an outline that meets itself has its sides tried against
# each other, to tell touching from crossing.
# An ear is then tried only against the concave corners in the cells of a grid around it, about
# two corners to a cell. But an outline's corners lie along a line, so each cell that the line
# crosses holds about the square root of their number, and on this star the search grows as the
# number of corners to the power 1.5: from 24M instructions at 10,000 corners to 429M at 65,000,
# 18 times. A search that grows as n log n was tried and measured: a tree that halves the corners
# by place down to sixteen in a leaf, each part knowing its box and how many of its corners are
# concave, and skipping the parts that lie beside one of the ear's sides. It grows 8.1 times from
# 10,000 corners to 65,000, as n log n does, but only there does it catch up: the whole run takes
# 4% fewer instructions at 65,000 corners and 19% more at 10,000. As no model holds more than
# 65,535 vertices, an outline never grows to where the tree would pay, and the grid stays. The
# whole run takes 9.1 times its instructions at 10,000.
# Memory: the points of a drawing are kept from the first pass to the second, and let go with the
# last of them, before a long outline is cut; under a merge distance, a drawing whose points are
# mostly new is read twice instead, as the points would outweigh the merged model, and so is one
# without, of more distinct points than a model can have vertices. The groups go straight to their
# file, and none is held while the others are found.
peer
convert "mshconv -e 0.5, 194,400 corners apart" scattered.dxf -e 0.5
convert "mshconv, a concave outline of 1,000 corners" star1000.dxf
convert "mshconv, a concave outline of 10,000 corners" star10000.dxf
convert "mshconv, a concave outline of 65,000 corners" star65000.dxf
