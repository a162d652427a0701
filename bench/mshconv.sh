# mshconv on the wavy grid: plain, with each option that searches, and at a quarter of the size.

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

grid_with_peer
wavy_grid 180 triangles >triangles.dxf
wavy_grid 90 >quarter.dxf
star 1000 >star.dxf

convert="mshconv -cl -max 65535"

# convert LABEL DRAWING [OPTION...]: converts the drawing, against a floor that reads it twice and
# writes as many numbers and lines as the set that comes out.
convert() {
  local label=$1 drawing=$2 base=${2%.dxf}
  shift 2
  $convert "$@" "$drawing" >/dev/null 2>&1
  job "$label" "$convert $* $drawing" \
    "text_floor -passes 2 $(counts "$base".{msh,ply,mat,grp}) -o floor.txt $drawing"
}

convert "mshconv, 64,800 triangles" grid.dxf
for option in -r -s "-e 0.5"; do
  # shellcheck disable=SC2086 # "-e 0.5" is two words
  convert "mshconv $option" grid.dxf $option
done
convert "mshconv, drawn as triangles" triangles.dxf
convert "mshconv -quad2 30, drawn as triangles" triangles.dxf -quad2 30
convert "mshconv, a quarter of the faces" quarter.dxf
convert "mshconv, a concave outline of 1,000 corners" star.dxf
