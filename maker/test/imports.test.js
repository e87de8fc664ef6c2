import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

// The page's one way through: main starts the sections, the sections show the state and call the
// actions and derivations, and those change and read the state. A section that imported another
// would be drawn by it, and a circle of imports would start a module before its own.
const SRC = join(dirname(fileURLToPath(import.meta.url)), '..', 'src');

// An import or export from a module, its path in the quotes.
const IMPORT = /^\s*(?:import|export)\b[^'";]*?(?:from\s*)?['"]([^'"]+)['"]/gm;

// Each module of maker/src (by its path there) and the modules of maker/src it imports.
function importsOf(dir) {
  const graph = {};
  for (const entry of readdirSync(dir, { recursive: true })) {
    if (!entry.endsWith('.js')) continue;
    const text = readFileSync(join(dir, entry), 'utf8');
    graph[entry] = [...text.matchAll(IMPORT)]
      .map((m) => m[1]).filter((to) => to.startsWith('.'))
      .map((to) => normalize(join(dirname(entry), to))).filter((to) => !to.startsWith('..') && to.endsWith('.js'));
  }
  return graph;
}

const isSection = (path) => path.startsWith('sections/');
const RULES = [
  ['a section imports no other section', (from, to) => isSection(from) && isSection(to)],
  ['only main.js starts a section', (from, to) => isSection(to) && from !== 'main.js'],
  ['the derivations read what they are given, not the page or its state', (from, to) => from === 'derive.js' && !to.startsWith('formats/')],
  ['the state imports nothing that shows or changes it', (from, to) => from === 'state.js' && !to.startsWith('formats/')],
];

// Every import a rule forbids, and every circle of imports, as sentences.
function importProblems(graph) {
  const problems = [];
  for (const [from, tos] of Object.entries(graph)) {
    for (const to of tos) for (const [rule, breaks] of RULES) if (breaks(from, to)) problems.push(`${from} imports ${to}: ${rule}`);
  }
  const done = new Set(), path = [];
  const visit = (node) => {
    if (path.includes(node)) return problems.push(`a circle: ${[...path.slice(path.indexOf(node)), node].join(' → ')}`);
    if (done.has(node)) return;
    path.push(node);
    for (const to of graph[node] ?? []) visit(to);
    path.pop();
    done.add(node);
  };
  Object.keys(graph).forEach(visit);
  return problems;
}

test('the page\'s imports run one way: main, the sections, the actions and derivations, the state', () => {
  const graph = importsOf(SRC);
  assert.ok(graph['main.js'].includes('sections/slotList.js') && graph['sections/fields.js'].includes('actions.js'),
    `the imports are read: ${JSON.stringify(graph['main.js'])}`);
  assert.deepEqual(importProblems(graph), []);
});

test('the imports check finds a circle and a section that imports another', () => {
  const cases = [
    ['a circle through three modules', { 'main.js': ['a.js'], 'a.js': ['b.js'], 'b.js': ['c.js'], 'c.js': ['a.js'] },
      ['a circle: a.js → b.js → c.js → a.js']],
    ['a section drawing another', { 'main.js': ['sections/x.js', 'sections/y.js'], 'sections/x.js': ['sections/y.js'], 'sections/y.js': [] },
      ['sections/x.js imports sections/y.js: a section imports no other section', 'sections/x.js imports sections/y.js: only main.js starts a section']],
    ['an action showing a section', { 'actions.js': ['sections/y.js'], 'sections/y.js': ['actions.js'] },
      ['actions.js imports sections/y.js: only main.js starts a section', 'a circle: actions.js → sections/y.js → actions.js']],
    ['the state reading a derivation', { 'state.js': ['derive.js'], 'derive.js': ['formats/slots.js'] },
      ['state.js imports derive.js: the state imports nothing that shows or changes it']],
  ];
  for (const [what, graph, want] of cases) assert.deepEqual(importProblems(graph), want, what);
});

test('the imports are read as the page writes them: several names, several lines, exports', () => {
  const text = "import { a,\n  b } from './x.js';\nexport { c } from \"../formats/y.js\";\nimport './z.js';\nimport w from 'pkg';\n";
  const got = [...text.matchAll(IMPORT)].map((m) => m[1]);
  assert.deepEqual(got, ['./x.js', '../formats/y.js', './z.js', 'pkg']);
});
