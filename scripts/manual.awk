# Turns one page of docs/ into a manual page, written for a terminal: literal text in bold, tables
# that wrap inside their columns, lists without gaps, and links that name the page they point to.
# It knows the markdown that docs/ is written in, and no more: it refuses, with the line, any form
# that it would show wrongly, such as a quote, a reference link, a nested list or a lone "*".
#
# Variables: mode, "page" (write the manual page of the one file given) or "name" (print "FILE NAME
# SECTION" for each file given that has a manual page); width, of the text at 80 columns;
# installed, the pages that the build installs as "NAME.SECTION ...", or empty for all of them.

BEGIN {
  width = width ? width : 71
  if (mode == "name") {
    for (i = 1; i < ARGC; i++) if (manualOf(ARGV[i]) != "") print ARGV[i], manualOf(ARGV[i])
    exit
  }
}

{ line[++lines] = $0 }

END {
  if (mode != "page") exit
  split(manualOf(FILENAME), me, " ")
  if (!me[1]) fail("is not a manual page")
  here = dirOf(FILENAME)
  split(installed, pages_, " ")
  for (i in pages_) installs[pages_[i]] = 1
  title(me[1], me[2])
  while (at <= lines) block()
}

function fail(message) {
  printf "%s: %s\n", FILENAME, message > "/dev/stderr"
  exit 1
}

# A form that this page maker does not show, at line N.
function refuse(n, what) {
  printf "%s:%d: %s, which a manual page would not show as written\n", FILENAME, n, what > "/dev/stderr"
  exit 1
}

# Whether this build installs the manual page "NAME SECTION".
function installs_(page,   parts) {
  split(page, parts, " ")
  return parts[1] != "" && (installed == "" || (parts[1] "." parts[2]) in installs)
}

# The manual page of a file in docs/: "NAME SECTION", or nothing for a page that is not installed.
function manualOf(path,   parts, n, base) {
  n = split(path, parts, "/")
  base = parts[n]
  sub(/\.md$/, "", base)
  if (n > 1 && parts[n - 1] == "formats") {
    return "qrv-" base " " (base ~ /^(monitor|dde|image-board)$/ ? 7 : 5)
  }
  if (base == "settings") return "qrv-settings 7"
  if (base == "architecture" || base == "README") return ""
  return base " 1"
}

function dirOf(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }

# PATH as seen from this page's directory, with "." and ".." taken out.
function resolve(target,   parts, n, i, kept, k, path) {
  n = split(here "/" target, parts, "/")
  k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" && i > 1 || parts[i] == ".") continue
    if (parts[i] == ".." && k > 0 && kept[k] != "..") k--
    else kept[++k] = parts[i]
  }
  path = kept[1]
  for (i = 2; i <= k; i++) path = path "/" kept[i]
  return path
}

# --- Text -------------------------------------------------------------------------------------

# One character as roff reads it. Literal text keeps ASCII quotes, hyphens and carets.
function char(c) {
  if (c == "\\") return "\\e"
  if (c == "-") return "\\-"
  if (c == "^") return "\\(ha"
  if (c == "~") return "\\(ti"
  if (!literal) return c
  if (c == "'") return "\\(aq"
  if (c == "`") return "\\(ga"
  if (c == " ") return "\\~"  # a message or command is not broken across lines
  return c
}

# The font that the text at hand wants: literal text and strong text are bold.
function font(   wanted) {
  wanted = literal || bold ? "B" : italic ? "I" : base
  if (wanted == current) return ""
  current = wanted
  return "\\f" wanted
}

# Markdown of one paragraph, cell or heading as roff, back in the font FONT (roman if not given)
# at its end.
function inline(text, font_,   out, c, end_, label, target, size, opened) {
  out = ""
  bold = italic = literal = 0
  base = current = font_ ? font_ : "R"
  size = length(text)
  before = ""
  while (text != "") {
    c = substr(text, 1, 1)
    where = size - length(text) + 1
    if (c == "\\" && substr(text, 2, 1) ~ /[][\\`*_|#<>!(){}.+-]/) {
      out = out char(substr(text, 2, 1))
      text = substr(text, 3)
    } else if (c == "`" && (end_ = index(substr(text, 2), "`"))) {
      literal = 1
      out = out font() escaped(substr(text, 2, end_ - 1))
      literal = 0
      out = out font()
      text = substr(text, end_ + 2)
    } else if (substr(text, 1, 2) == "**") {
      emphasis(text, 2, bold)
      bold = !bold
      if (bold) opened = where
      out = out font()
      text = substr(text, 3)
    } else if (c == "*" || c == "_" && out !~ /[[:alnum:]]$/ || c == "_" && italic) {
      emphasis(text, 1, italic)
      italic = !italic
      if (italic) opened = where
      out = out font()
      text = substr(text, 2)
    } else if (c == "<" && substr(text, 2, 1) ~ /[[:alpha:]\/!]/) {
      refuse(lineOf(where), "an HTML tag or a link in angle brackets")
    } else if (match(text, /^!?\[[^]]*\] ?\[/)) {
      refuse(lineOf(where), "a reference link")
    } else if (match(text, /^!?\[[^]]*\]\([^)]*\)/)) {
      label = substr(text, 1, RLENGTH)
      text = substr(text, RLENGTH + 1)
      target = label
      sub(/^[^]]*\]\(/, "", target)
      sub(/\)$/, "", target)
      sub(/^!?\[/, "", label)
      sub(/\]\(.*$/, "", label)
      out = out link(label, target)
    } else {
      out = out char(c)
      text = substr(text, 2)
    }
    before = c
  }
  if (bold || italic) refuse(lineOf(opened), "an emphasis that is not closed")
  return out font()
}

# The marker of SIZE at the head of TEXT opens an emphasis, or closes the one that is OPEN: it has
# text on the side of what it marks, and a lone marker between blanks is refused.
function emphasis(text, size, open,   after) {
  after = substr(text, size + 1, 1)
  if ((where == 1 || before ~ /[ \t]/) && (after == "" || after ~ /[ \t]/)) {
    refuse(lineOf(where), "a lone \"" substr(text, 1, size) "\" between blanks")
  }
  if (!open && after ~ /[ \t]/) refuse(lineOf(where), "an emphasis that opens before a blank")
  if (open && before ~ /[ \t]/) refuse(lineOf(where), "an emphasis that closes after a blank")
}

# The source line of the character at WHERE in the text given to inline().
function lineOf(where,   k) {
  for (k = pieces; k > 1 && pieceAt[k] >= where; k--) {}
  return pieceLine[k]
}

# The text given to inline() next is line N alone.
function from(n) {
  pieces = 1
  pieceAt[1] = 0
  pieceLine[1] = n
}

function escaped(text,   out, i) {
  out = ""
  for (i = 1; i <= length(text); i++) out = out char(substr(text, i, 1))
  return out
}

# A link names its page: "the SWV format (qrv-swv(5))", or "swvenc(1)" when the label is the name.
function link(label, target,   page, plain, out) {
  if (target ~ /^[a-z]+:/) return escapedLabel(label) " <" escaped(target) ">"
  sub(/#.*$/, "", target)
  if (target != "" && installs_(manualOf(resolve(target)))) split(manualOf(resolve(target)), page, " ")
  if (page[1] == "") return escapedLabel(label)
  plain = label
  gsub(/`/, "", plain)
  out = plain == page[1] ? "" : escapedLabel(label) " ("
  out = out "\\fB" escaped(page[1]) "\\fR(" page[2] ")" (plain == page[1] ? "" : ")")
  current = "R"
  return out font()
}

# A label keeps its code spans, within the fonts of what is around it.
function escapedLabel(label,   c, out) {
  out = ""
  while (label != "") {
    c = substr(label, 1, 1)
    if (c == "`") {
      literal = !literal
      out = out font()
    } else {
      out = out char(c)
    }
    label = substr(label, 2)
  }
  literal = 0
  return out font()
}

# The width of roff text as a terminal shows it.
function visible(text) {
  gsub(/\\f[RBI]|\\&/, "", text)
  gsub(/\\\([a-z][a-z]|\\[-e~]/, "x", text)
  return length(text)
}

# A line of text, guarded against being read as a request.
function textLine(text) { print (text ~ /^[.']/ ? "\\&" : "") text }

function quoted(text) {
  gsub(/"/, "\\(dq", text)
  return "\"" text "\""
}

# --- Blocks -----------------------------------------------------------------------------------

function blank(i) { return i <= lines && line[i] ~ /^[ \t]*$/ }
function heading(i) { return line[i] ~ /^#+ / }
function tableRow(i) { return line[i] ~ /^\|/ }
function fence(i) { return line[i] ~ /^ *```/ }
function item(i) { return line[i] ~ /^([-*]|[0-9]+\.) / }
function starts(i) { return blank(i) || heading(i) || tableRow(i) || fence(i) || item(i) }

# NAME from the title, and for a program the sentence below it.
function title(name, section,   text, summary) {
  text = line[1]
  if (text !~ /^# /) fail("does not start with a title")
  sub(/^# /, "", text)
  from(1)
  print "'\\\" t"  # the tables are for tbl
  printf ".TH %s %s \"\" \"Quorvex tool kit\" \"Quorvex Manual\"\n", quoted(toupper(name)), section
  print ".nh"
  print ".ad l"
  print ".SH NAME"
  at = 2
  if (section == 1) {
    while (blank(at)) at++
    if (at > lines || starts(at)) fail("has no summary below its title")
    summary = paragraph()
    sub(/\.$/, "", summary)
    textLine(escaped(name) " \\- " inline(sentenceCase(summary)))
  } else {
    textLine(escaped(name) " \\- " inline(sentenceCase(text)))
  }
  while (blank(at)) at++
  if (at <= lines && !heading(at)) print ".SH DESCRIPTION"
}

# A summary as NAME has it, within a sentence: "Converts" but "DXF".
function sentenceCase(text) {
  if (text !~ /^[A-Z][a-z]*([^A-Za-z]|$)/) return text
  return tolower(substr(text, 1, 1)) substr(text, 2)
}

# The lines of a paragraph from AT on, joined, with the indent of continuation lines taken out.
function paragraph(   text, next_) {
  prose(at)
  from(at)
  text = line[at++]
  sub(/^ +/, "", text)
  while (at <= lines && !starts(at)) {
    prose(at)
    pieceAt[++pieces] = length(text) + 1
    pieceLine[pieces] = at
    next_ = line[at++]
    sub(/^ +/, "", next_)
    text = text " " next_
  }
  return text
}

# Refuses line N of prose if it holds a block that the pages do not take.
function prose(n,   text) {
  text = line[n]
  if (text ~ /^ *>/) refuse(n, "a quote")
  if (text ~ /^ +([-*+]|[0-9]+[.)])( |$)/) refuse(n, "an indented list item")
  if (text ~ /^(\+|[0-9]+\))( |$)/) refuse(n, "a list item marked with \"+\" or \")\"")
  if (text ~ /^ *\[[^]]*\]: /) refuse(n, "the target of a reference link")
  if (text ~ /^ *[-*_=] *[-*_=] *[-*_=][-*_= ]*$/) refuse(n, "a rule or an underlined heading")
  if (text ~ /^ +#+ /) refuse(n, "an indented heading")
}

function block(   text) {
  if (blank(at)) {
    at++
  } else if (line[at] ~ /^## /) {
    from(at)
    text = substr(line[at++], 4)
    chapter = toupper(text)
    print ".SH " quoted(upperProse(text))
  } else if (line[at] ~ /^###+ /) {
    from(at)
    text = line[at++]
    sub(/^#+ /, "", text)
    print ".SS " quoted(inline(text, "B"))
  } else if (line[at] ~ /^# /) {
    fail("has a second title at line " at)
  } else if (tableRow(at)) {
    table()
  } else if ((fence(at) || line[at] ~ /^    /) && chapter == "SYNOPSIS") {
    synopsis()
  } else if (fence(at) || line[at] ~ /^    /) {
    print ".PP"
    code(0)
  } else if (item(at)) {
    list()
  } else if (chapter == "SEE ALSO") {
    print ".PP"
    textLine(seeAlso(paragraph()))
  } else {
    print ".PP"
    textLine(inline(paragraph()))
  }
}

# The links of a "See also" paragraph to the pages that this build installs. It holds links alone,
# apart by commas, and by semicolons between groups.
function seeAlso(text,   link_, target, gap, kept, out) {
  kept = out = ""
  while (text != "") {
    if (!match(text, /^\[[^]]*\]\([^):]*\)/)) {
      refuse(pieceLine[1], "a \"See also\" that holds more than links to pages")
    }
    link_ = substr(text, 1, RLENGTH)
    text = substr(text, RLENGTH + 1)
    target = link_
    sub(/^[^]]*\]\(/, "", target)
    sub(/[#)].*$/, "", target)
    if (installs_(manualOf(resolve(target)))) kept = kept (kept == "" ? "" : ", ") link_
    match(text, /^ *[,;]? */)
    gap = substr(text, 1, RLENGTH)
    text = substr(text, RLENGTH + 1)
    if (gap ~ /;/ || text == "") {
      if (kept != "") out = out (out == "" ? "" : "; ") kept
      kept = ""
    }
  }
  if (out == "") fail("names no page that this build installs under \"See also\"")
  return inline(out)
}

# A heading in capitals, but its code as it is spelt.
function upperProse(text,   out, parts, n, i) {
  n = split(text, parts, "`")
  out = ""
  for (i = 1; i <= n; i++) out = out (i % 2 ? toupper(parts[i]) : "`" parts[i] "`")
  return inline(out, "B")
}

# A fenced or indented block, INDENT deeper than the text around it, in roman.
function code(indent,   fenced, text, deep) {
  fenced = fence(at)
  if (fenced) at++
  deep = indent + 4
  print ".RS 4"
  print ".nf"
  for (; at <= lines; at++) {
    text = line[at]
    if (fenced && fence(at)) {
      at++
      break
    }
    if (!fenced && !blank(at) && substr(text, 1, deep) !~ /^ +$/) break
    if (!fenced && blank(at) && !codeGoesOn(at, deep)) break
    textLine(codeLine(fenced ? substr(text, indent + 1) : substr(text, deep + 1)))
  }
  print ".fi"
  print ".RE"
}

function codeLine(text,   out, i, c) {
  out = ""
  for (i = 1; i <= length(text); i++) {
    c = substr(text, i, 1)
    if (c == "'") out = out "\\(aq"
    else if (c == "`") out = out "\\(ga"
    else out = out char(c)
  }
  return out
}

# The forms of a command, each wrapped under its name.
function synopsis(   fenced, text, name) {
  fenced = fence(at)
  if (fenced) at++
  for (; at <= lines && !blank(at); at++) {
    if (fence(at)) {
      at++
      break
    }
    text = line[at]
    sub(/^ +/, "", text)
    name = text
    sub(/ .*/, "", name)
    sub(/^[^ ]* */, "", text)
    print ".SY " codeLine(name)
    textLine(codeLine(text))
    print ".YS"
  }
  print ".ad l"  # which .YS puts back to the default
  print ".nh"
}

# An indented block goes on past a blank line if more of it follows.
function codeGoesOn(i, deep) {
  while (i <= lines && blank(i)) i++
  return i <= lines && substr(line[i], 1, deep) ~ /^ +$/
}

# A list, tight when its items have no blank lines between them.
function list(   tag, width, tight, first, text, gap, indent) {
  first = 1
  tight = 1
  while (at <= lines && item(at)) {
    text = line[at]
    match(text, /^ *([-*]|[0-9]+\.) +/)
    indent = RLENGTH
    tag = substr(text, 1, RLENGTH)
    gsub(/ /, "", tag)
    width = tag ~ /^[-*]$/ ? 2 : length(tag) + 2
    if (tag ~ /^[-*]$/) tag = "\\(bu"
    line[at] = substr(text, RLENGTH + 1)
    if (!first && tight) print ".PD 0"
    print ".IP " tag " " width
    if (!first && tight) print ".PD"
    first = 0
    textLine(inline(paragraph()))
    # Further paragraphs and code of the item are indented under it.
    while (at <= lines && blank(at)) {
      gap = at
      while (gap <= lines && blank(gap)) gap++
      if (gap > lines) {
        at = gap
        break
      }
      if (item(gap)) {
        tight = 0
        at = gap
        break
      }
      if (substr(line[gap], 1, indent) !~ /^ +$/) break
      at = gap
      if (substr(line[at], 1, indent + 4) ~ /^ +$/ || fence(at)) {
        print ".IP"
        code(indent)
      } else {
        print ".IP"
        textLine(inline(paragraph()))
      }
    }
    if (at <= lines && !item(at)) break
  }
}

# --- Tables -----------------------------------------------------------------------------------

# A table fills the width of a terminal; the widest columns share what the narrow ones leave, and
# wrap within it.
function table(   align, natural, least, share, gap, room, total, c) {
  readTable(align, natural, least)
  # Columns stand three apart, or two if that saves wrapping, or closer if their longest words
  # need it.
  total = 0
  for (c = 1; c <= columns; c++) total += natural[c]
  gap = total + 2 * (columns - 1) <= width && total + 3 * (columns - 1) > width ? 2 : 3
  for (; gap > 0; gap--) {
    room = width - gap * (columns - 1)
    if (widths(columns, natural, least, share, room) <= room || gap == 1) break
  }
  for (c = 1; c <= columns; c++) {
    if (share[c] && share[c] < 24 && natural[c] >= 3 * share[c]) {
      rowsAsList()
      return
    }
  }
  printTable(align, share, gap)
}

# The rows from AT on into cell[ROW, COLUMN], the headings being row 1; their alignments, and the
# widths of the columns and of their longest words.
function readTable(align, natural, least,   text, cells, n, c) {
  rows = 0
  columns = 0
  for (; at <= lines && tableRow(at); at++) {
    text = line[at]
    gsub(/\\\|/, "\001", text)
    sub(/^\|/, "", text)
    sub(/\|[ \t]*$/, "", text)
    n = split(text, cells, "|")
    if (text ~ /^[ :|-]+$/) {
      for (c = 1; c <= n; c++) align[c] = cells[c] ~ /^ *:.*: *$/ ? "c" : cells[c] ~ /: *$/ ? "r" : "l"
      continue
    }
    rows++
    if (n > columns) columns = n
    for (c = 1; c <= n; c++) {
      text = cells[c]
      gsub(/\001/, "|", text)
      sub(/^[ \t]+/, "", text)
      sub(/[ \t]+$/, "", text)
      from(at)
      cell[rows, c] = inline(text, rows == 1 ? "B" : "R")
      if (visible(cell[rows, c]) > natural[c]) natural[c] = visible(cell[rows, c])
      if (longestWord(cell[rows, c]) > least[c]) least[c] = longestWord(cell[rows, c])
    }
  }
  for (c = 1; c <= columns; c++) if (!(c in align)) align[c] = "l"
}

# The table for tbl, columns of SHARE wrapping and GAP apart. The widest of those grows with a
# wider terminal. Rows are set apart when one of them wraps.
function printTable(align, share, gap,   wraps, widest, layout, format, text, r, c) {
  wraps = 0
  for (r = 2; r <= rows; r++) {
    for (c = 1; c <= columns; c++) if (share[c] && visible(cell[r, c]) > share[c]) wraps = 1
  }
  widest = 0
  for (c = 1; c <= columns; c++) if (share[c] > share[widest]) widest = c
  print ".PP"
  # Room for the whole table before the page ends: tbl needs it for a text block, and a page end
  # inside a table leaves an empty row.
  print ".ne " tableHeight(share, wraps) "v"
  print ".TS"
  print "tab(\t);"
  layout = ""
  format = ""
  for (c = 1; c <= columns; c++) {
    text = (share[c] ? "w(" share[c] "n)" : "") (c == widest ? "x" : "")
    text = text (c < columns && gap != 3 ? gap : "")
    layout = layout (c > 1 ? " " : "") align[c] "b" text
    format = format (c > 1 ? " " : "") align[c] text
  }
  print layout
  print format "."
  for (r = 1; r <= rows; r++) {
    if (r == 2) print "_"
    else if (r > 2 && wraps) print ".sp"
    text = ""
    for (c = 1; c <= columns; c++) text = text (c > 1 ? "\t" : "") entry(cell[r, c], share[c])
    print text
    for (c = 1; c <= columns; c++) delete cell[r, c]
  }
  print ".TE"
}

# A table whose long words would squeeze a column too narrow to read: each row is its first cell,
# with the others below it, named by their headings when there are several. The headings come
# first, in the same form.
function rowsAsList(   r, c, text) {
  print ".TP 4"
  textLine("\\fB" cell[1, 1] "\\fR")
  text = ""
  for (c = 2; c <= columns; c++) text = text (c > 2 ? ", " : "") cell[1, c]
  textLine("\\fB" text "\\fR")
  for (r = 2; r <= rows; r++) {
    print ".TP 4"
    textLine(cell[r, 1])
    for (c = 2; c <= columns; c++) {
      if (c > 2) print ".br"
      textLine((columns > 2 ? cell[1, c] ": " : "") cell[r, c])
    }
  }
  for (r = 1; r <= rows; r++) for (c = 1; c <= columns; c++) delete cell[r, c]
}

# About the lines that the table takes, never fewer.
function tableHeight(share, wraps,   height, r, c, lines_, most) {
  height = 2
  for (r = 1; r <= rows; r++) {
    most = 1
    for (c = 1; c <= columns; c++) {
      lines_ = share[c] ? int((visible(cell[r, c]) + share[c] - 1) / share[c]) + 1 : 1
      if (lines_ > most) most = lines_
    }
    height += most + (wraps && r > 1)
  }
  return height
}

function entry(text, wraps) {
  if (wraps) return "T{\n" (text ~ /^[.']/ ? "\\&" : "") text "\nT}"
  return (text ~ /^[.'_=]/ || text == "\\^" ? "\\&" : "") text
}

# The widest piece of TEXT that cannot be broken: a word, or a whole code span.
function longestWord(text,   words, n, i, most) {
  gsub(/\\~/, "x", text)
  n = split(text, words, " ")
  most = 0
  for (i = 1; i <= n; i++) if (visible(words[i]) > most) most = visible(words[i])
  return most
}

# Columns share the ROOM by the square roots of their widths, so that a long column takes more
# without starving the others. One that fits in its share keeps its width, and none gets less than
# its longest word. Returns the width that they take.
function widths(columns, natural, least, share, room,   total, c, changed, weight, fair) {
  total = 0
  for (c = 1; c <= columns; c++) {
    share[c] = 0
    total += natural[c]
  }
  if (total <= room) return total
  for (c = 1; c <= columns; c++) share[c] = -1
  do {
    changed = 0
    weight = 0
    for (c = 1; c <= columns; c++) if (share[c] < 0) weight += sqrt(natural[c])
    for (c = 1; c <= columns && !changed; c++) {
      if (share[c] >= 0) continue
      fair = int(room * sqrt(natural[c]) / weight)
      if (natural[c] <= fair) share[c] = 0
      else if (least[c] >= fair) share[c] = least[c]
      else continue
      room -= share[c] ? share[c] : natural[c]
      changed = 1
    }
  } while (changed && weight)
  total = 0
  for (c = 1; c <= columns; c++) {
    if (share[c] < 0) share[c] = int(room * sqrt(natural[c]) / weight)
    total += share[c] ? share[c] : natural[c]
  }
  return total
}
