// Reads Cooklang files with the format's reference parser and prints, as one
// JSON array, what the oracle test compares: title, servings, ingredients
// (name, note, amount, unit) and the steps as text.
import { CooklangParser } from '@cooklang/cooklang';
import { readFileSync } from 'node:fs';

function amount(quantity) {
  if (!quantity || !quantity.value) return null;
  let v = quantity.value;
  if (v.type === 'range') v = { type: 'number', value: v.value.start };
  if (v.type === 'text') return { text: v.value };
  const n = v.value;
  if (n.type === 'fraction') return { number: n.value.whole + n.value.num / n.value.den };
  return { number: n.value };
}

function timerText(t) {
  const q = t.quantity;
  if (!q || !q.value) return t.name || '';
  const a = amount(q);
  const shown = a.text !== undefined ? a.text : String(a.number);
  return q.unit ? `${shown} ${q.unit}` : shown;
}

function stepOf(r, step) {
  let text = '';
  let words = false;
  for (const item of step.items) {
    if (item.type === 'text') {
      text += item.value;
      if (!/^[\s!-\/:-@\[-`{-~]*$/.test(item.value)) words = true;
    } else if (item.type === 'ingredient') {
      text += r.ingredients[item.index].name;
    } else if (item.type === 'cookware') {
      text += r.cookware[item.index].name;
      words = true;
    } else if (item.type === 'timer') {
      text += timerText(r.timers[item.index]);
      words = true;
    } else {
      // A quantity the parser found in the text ("425 F"): its text as written.
      const q = r.inlineQuantities[item.index];
      const a = amount(q);
      text += [a.text ?? String(a.number), q.unit].filter(Boolean).join(' ');
      words = true;
    }
  }
  return { text: text.replace(/\s+/g, ' ').trim(), onlyIngredients: !words };
}

const parser = new CooklangParser();
const results = [];
for (const file of process.argv.slice(2)) {
  try {
    const [r] = parser.parse(readFileSync(file, 'utf8'));
    const steps = [];
    for (const section of r.sections)
      for (const c of section.content)
        steps.push(c.type === 'step' ? stepOf(r, c.value)
                                     : { text: c.value.replace(/\s+/g, ' ').trim(), onlyIngredients: false });
    results.push({
      file,
      title: r.title ?? null,
      servings: r.servings ?? null,
      ingredients: r.ingredients.map(i => ({ name: i.name, note: i.note ?? null, amount: amount(i.quantity),
                                             unit: i.quantity?.unit ?? null })),
      steps,
    });
  } catch (e) {
    results.push({ file, error: String(e.message ?? e) });
  }
}
process.stdout.write(JSON.stringify(results) + '\n');
